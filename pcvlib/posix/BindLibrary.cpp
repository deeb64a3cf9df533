// Binding the library on POSIX systems: it exports each operation under its
// Pcv... name, and the table is filled by those names.
#include "pcvlib/PcvOperations.h"
#include "platform/DynamicLibrary.h"

namespace pcvlib {
namespace {

void* ResolveFromLibrary(const char* name, void* library) {
  return platform::LibraryExport(library, name);
}

}  // namespace

bool BindLibrary(const char* fileName) {
  // The handle is kept for the life of the process: the table points into it.
  const platform::LibraryHandle library =
      platform::LoadLibraryBeside(reinterpret_cast<const void*>(&BindLibrary), fileName);
  if (library == nullptr) {
    Unbind();
    return false;
  }
  return Bind(&ResolveFromLibrary, library);
}

}  // namespace pcvlib
