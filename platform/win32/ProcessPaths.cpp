#include "platform/ProcessPaths.h"

#include <windows.h>

#include "platform/win32/ModuleFileName.h"

namespace platform {

const char kPathSeparator = '\\';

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
      if (!buffer.empty() && buffer.back() == kPathSeparator) buffer.pop_back();
      return buffer;
    }
  }
}

std::string ExecutablePath() { return ModuleFileName(nullptr); }

}  // namespace platform
