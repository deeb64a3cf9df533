// The ANSI code page (CP_ACP) is the process's: the code page of every "A"
// function of Windows, of the C runtime's narrow file names and of the
// texts that the host hands over.
#include "fileio/PathText.h"

#include <windows.h>

namespace fileio {

std::filesystem::path PathOfText(const std::string& text) {
  if (text.empty()) return std::filesystem::path();
  const int size = static_cast<int>(text.size());
  const int wide = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  std::wstring converted(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, converted.data(), wide);
  return std::filesystem::path(converted);
}

std::string TextOfPath(const std::filesystem::path& path) {
  const std::wstring& wide = path.native();
  if (wide.empty()) return std::string();
  const int size = static_cast<int>(wide.size());
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string converted(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), size, converted.data(), bytes, nullptr, nullptr);
  return converted;
}

}  // namespace fileio
