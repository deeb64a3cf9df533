#include "platform/ProcessPaths.h"

#include <windows.h>

#include "platform/win32/ModuleFileName.h"

namespace platform {

const char kPathSeparator = '\\';

std::string::size_type LastPathSeparator(const std::string& path) {
  std::string::size_type last = std::string::npos;
  for (std::string::size_type i = 0; i < path.size(); ++i) {
    if (path[i] == kPathSeparator) {
      last = i;
    } else if (IsDBCSLeadByte(static_cast<BYTE>(path[i])) && i + 1 < path.size()) {
      ++i;  // the trail byte is part of this character, whatever its value
    }
  }
  return last;
}

std::string CurrentDirectory() {
  // The first call tells the size with the terminator, the second fills it;
  // a directory that changed in between is read again.
  for (;;) {
    const DWORD size = GetCurrentDirectoryA(0, nullptr);
    if (size == 0) return std::string();
    std::string buffer(size, '\0');
    const DWORD length = GetCurrentDirectoryA(size, buffer.data());
    if (length == 0) return std::string();
    if (length < size) {
      buffer.resize(length);
      // The root of a drive comes with its separator ("C:\"); no other does.
      // A last byte 0x5C may be a trail byte ("作業表"): only a separator
      // that is a character of its own goes.
      if (!buffer.empty() && LastPathSeparator(buffer) == buffer.size() - 1) buffer.pop_back();
      return buffer;
    }
  }
}

std::string ExecutablePath() { return ModuleFileName(nullptr); }

}  // namespace platform
