// CString: the text object that the host fills with a setting and into which
// the component loads a string by number. It stands for the class library's
// string class. Host and component share this header, so the object can be
// filled on one side of the plug-in boundary and read on the other; both
// sides must be built with the same compiler and standard library.
//
// Texts are multi-byte strings in the process's code page. A CString may hold
// any bytes except NUL.
#ifndef ANTFAC_CSTRING_H
#define ANTFAC_CSTRING_H

#include <string>

class CString {
 public:
  CString() = default;
  explicit CString(const char* text) : text_(text ? text : "") {}

  const char* GetString() const { return text_.c_str(); }
  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void SetString(const char* text) { text_ = text ? text : ""; }
  void Empty() { text_.clear(); }

  // Loads string `id` through the process's resource chain: the first module
  // in the chain whose table holds that number supplies the text. Returns
  // false, and leaves the text empty, when no module in the chain has it.
  // Defined by the platform layer that each side links.
  bool LoadStringA(unsigned id);

 private:
  std::string text_;
};

#endif  // ANTFAC_CSTRING_H
