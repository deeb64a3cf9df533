#include "platform/DynamicLibrary.h"

#include "platform/ProcessPaths.h"

namespace platform {

// Windows searches the executable's directory for a plain file name, not the
// directory of the module that asks; a POSIX runtime that interposes dlopen
// (a sanitizer's, say) searches on behalf of itself, not of the calling
// module and its RUNPATH. The explicit directory comes first on both.
LibraryHandle LoadLibraryBeside(const void* addressInModule, const std::string& fileName) {
  const std::string module = ModuleFileOf(addressInModule);
  const std::string::size_type cut = LastPathSeparator(module);
  if (cut != std::string::npos) {
    if (LibraryHandle library = LoadLibraryFile(module.substr(0, cut + 1) + fileName)) return library;
  }
  return LoadLibraryFile(fileName);
}

}  // namespace platform
