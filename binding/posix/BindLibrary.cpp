// On POSIX systems the library exports each operation under its Pcv... name,
// and the table is filled by those names.
#include "binding/LoadedLibrary.h"
#include "binding/PcvOperations.h"

namespace pcvlib {
namespace {

void* ResolveFromLibrary(const char* name, void* library) {
  return platform::LibraryExport(library, name);
}

}  // namespace

bool BindLoadedLibrary(platform::LibraryHandle library) { return Bind(&ResolveFromLibrary, library); }

}  // namespace pcvlib
