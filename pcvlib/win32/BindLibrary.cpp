// Binding the library on Windows: by ordinal number alone, as the
// library's module-definition file fixes them. No operation is named here.
#include <windows.h>

#include "pcvlib/PcvOperations.h"
#include "platform/DynamicLibrary.h"

namespace pcvlib {
namespace {

void* ResolveOrdinal(int ordinal, void* library) {
  return reinterpret_cast<void*>(
      GetProcAddress(static_cast<HMODULE>(library), MAKEINTRESOURCEA(ordinal)));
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
  return BindOrdinals(&ResolveOrdinal, library);
}

}  // namespace pcvlib
