// Reading a text field of a library record as NUL-terminated text. A field is
// meant to hold its NUL, but a record that fills the field's whole width
// carries none; the copy here never reads past the field.
#ifndef ANTFAC_PCVLIB_RECORDFIELD_H
#define ANTFAC_PCVLIB_RECORDFIELD_H

#include <cstddef>
#include <cstring>

namespace pcvlib {

template <size_t Width>
class FieldText {
 public:
  explicit FieldText(const char (&field)[Width]) {
    std::memcpy(text, field, Width);
    text[Width] = '\0';
  }
  const char* Text() const { return text; }

 private:
  char text[Width + 1];
};

}  // namespace pcvlib

#endif  // ANTFAC_PCVLIB_RECORDFIELD_H
