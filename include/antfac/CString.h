// CString: the text object that the host fills with a setting and into which
// the component loads a string by number. It stands for the class library's
// string class. Its whole state is one AntfacText (antfac/TextObject.h): a
// layout and a memory rule that every compiler and a C host share, so the
// object can be filled on one side of the plug-in boundary and read and
// freed on the other, whatever compiler and C++ runtime built each side. A
// CString* that crosses the boundary is an AntfacText*.
//
// Texts are multi-byte strings in the process's code page. A CString may hold
// any bytes except NUL. Owns its block; neither copied nor moved.
#ifndef ANTFAC_CSTRING_H
#define ANTFAC_CSTRING_H

#include <new>
#include <type_traits>

#include "antfac/TextObject.h"

class CString {
 public:
  CString() = default;
  explicit CString(const char* text) { SetString(text); }
  CString(const CString&) = delete;
  CString& operator=(const CString&) = delete;
  ~CString() { AntfacTextFree(&text_); }

  const char* GetString() const { return AntfacTextString(&text_); }
  int GetLength() const { return static_cast<int>(text_.length); }
  bool IsEmpty() const { return text_.length == 0; }
  // Throws std::bad_alloc when memory runs out; the text is then unchanged.
  void SetString(const char* text) {
    if (AntfacTextAssign(&text_, text) != 0) throw std::bad_alloc();
  }
  void Empty() { AntfacTextFree(&text_); }

  // Loads string `id` through the process's resource chain: the first module
  // in the chain whose table holds that number supplies the text. Returns
  // false, and leaves the text empty, when no module in the chain has it.
  // Throws std::bad_alloc as SetString does. Defined by the platform layer
  // that each side links.
  bool LoadStringA(unsigned id);

 private:
  AntfacText text_ = {nullptr, 0};
};

static_assert(std::is_standard_layout<CString>::value && sizeof(CString) == sizeof(AntfacText),
              "a CString is an AntfacText and nothing else");

#endif  // ANTFAC_CSTRING_H
