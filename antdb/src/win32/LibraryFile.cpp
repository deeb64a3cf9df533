#include "LibraryFile.h"

#include <windows.h>

namespace antdb {
namespace {

// An address inside this library. It is internal, so that no other
// module's entry for an exported function can stand in for it.
void LibraryAnchor() {}

}  // namespace

std::string LibraryFilePath() {
  HMODULE library = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCSTR>(&LibraryAnchor), &library)) {
    return {};
  }
  std::string buffer(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(library, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // A path that filled the buffer may have been cut: read it again wider.
    if (length < buffer.size()) return buffer.substr(0, length);
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace antdb
