/*
 * Maps the library operations onto the POSIX dynamic loader.
 */
#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

namespace platform {

LibraryHandle LoadLibraryFile(const std::string& path) {
  // RTLD_NOW makes a missing symbol fail the load here, not at a later call; RTLD_LOCAL keeps the
  // library's exports out of the global scope.
  return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void UnloadLibrary(LibraryHandle library) {
  if (library != nullptr) dlclose(library);
}

void* LibraryExport(LibraryHandle library, const char* name) { return dlsym(library, name); }

void* ExecutableExport(const char* name) { return dlsym(RTLD_DEFAULT, name); }

std::string LibraryError() {
  // dlerror clears the message it returns, so asking twice yields the fallback text.
  const char* why = dlerror();
  return why ? why : "the library did not load";
}

std::string ModuleFileOf(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return std::string();
  return info.dli_fname;
}

}  // namespace platform
