// Fitting texts into the fixed fields of the library's records.
//
// The library treats a text as a string of bytes, each byte one character.
// It does not know the process's code page (that belongs to the component),
// and these helpers keep no state: a text passes through byte for byte, and
// a text too long for its field is cut after the last byte that fits. The
// texts the library writes come from the catalogue (TOML, so UTF-8) and the
// table files (ASCII formats), and fit their fields unless the catalogue
// says otherwise, which is reported when it is read.
#ifndef ANTDB_SRC_FIELDTEXT_H
#define ANTDB_SRC_FIELDTEXT_H

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace antdb {

// The longest prefix of `text` that fits a field of `fieldSize` bytes with
// its NUL (at most fieldSize - 1 bytes, and nothing from a NUL in `text`
// on), without trailing blanks. Empty for fieldSize <= 0.
std::string FitField(std::string_view text, int fieldSize);
// The same prefix, viewing `text`.
std::string_view FittedPart(std::string_view text, int fieldSize);

// The bounded copy: writes at most size - 1 bytes of `text` (up to a NUL in
// it) into `dest` and fills the rest of its `size` bytes with zero bytes.
// Writes nothing for size <= 0.
// REQUIRES: dest holds `size` bytes.
// Inline: every record a lookup or the walk fills is two of these, and with
// the size known where it is called, the fill is a few stores.
inline void CopyField(char* dest, std::string_view text, int size) {
  if (size <= 0) return;
  const std::size_t limit = static_cast<std::size_t>(size - 1);
  std::size_t length = text.size() < limit ? text.size() : limit;
  std::memset(dest, 0, static_cast<std::size_t>(size));
  if (length == 0) return;
  if (const void* nul = std::memchr(text.data(), '\0', length)) {
    length = static_cast<std::size_t>(static_cast<const char*>(nul) - text.data());
  }
  std::memcpy(dest, text.data(), length);
}

}  // namespace antdb

#endif  // ANTDB_SRC_FIELDTEXT_H
