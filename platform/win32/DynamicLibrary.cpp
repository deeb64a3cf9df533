/*
 * Maps the library operations onto the Windows loader; a LibraryHandle is an HMODULE here.
 */
#include "platform/DynamicLibrary.h"

#include <windows.h>

#include "platform/win32/ModuleFileName.h"

namespace platform {

LibraryHandle LoadLibraryFile(const std::string& path) { return LoadLibraryA(path.c_str()); }

void UnloadLibrary(LibraryHandle library) {
  if (library != nullptr) FreeLibrary(static_cast<HMODULE>(library));
}

void* LibraryExport(LibraryHandle library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void* ExecutableExport(const char* name) {
  // A null name gives the executable's own module, so exports of loaded DLLs are not searched; no
  // reference is taken that would need releasing.
  return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), name));
}

std::string LibraryError() {
  // Read before anything else, because later system calls can replace the thread's error code.
  const DWORD code = GetLastError();
  char* text = nullptr;
  // With ALLOCATE_BUFFER, Windows stores the address of its own buffer in text, to be released
  // with LocalFree. Length 0 means no message was found, and code 126 would read "error 126".
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
  std::string why = length > 0 ? std::string(text, length) : "error " + std::to_string(code);
  if (text != nullptr) LocalFree(text);
  while (!why.empty() && (why.back() == '\n' || why.back() == '\r' || why.back() == ' ')) why.pop_back();
  return why;
}

std::string ModuleFileOf(const void* address) {
  const HMODULE module = ModuleHolding(address);
  return module != nullptr ? ModuleFileName(module) : std::string();
}

}  // namespace platform
