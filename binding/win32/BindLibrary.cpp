// On Windows the table is filled by ordinal number alone, as the library's
// module-definition file fixes them. No operation is named here.
#include <windows.h>

#include "binding/LoadedLibrary.h"
#include "binding/PcvOperations.h"

namespace pcvlib {
namespace {

void* ResolveOrdinal(int ordinal, void* library) {
  return reinterpret_cast<void*>(
      GetProcAddress(static_cast<HMODULE>(library), MAKEINTRESOURCEA(ordinal)));
}

}  // namespace

bool BindLoadedLibrary(platform::LibraryHandle library) { return BindOrdinals(&ResolveOrdinal, library); }

}  // namespace pcvlib
