// How a loaded library file's operations fill the table, by platform:
// posix/ by their export names, win32/ by ordinal alone. BindLibrary
// (PcvOperations.cpp) loads the file and hands it here.
#ifndef ANTFAC_PCVLIB_LOADEDLIBRARY_H
#define ANTFAC_PCVLIB_LOADEDLIBRARY_H

#include "platform/DynamicLibrary.h"

namespace pcvlib {

// Fills the table from `library`; true when all sixteen operations were found.
bool BindLoadedLibrary(platform::LibraryHandle library);

}  // namespace pcvlib

#endif  // ANTFAC_PCVLIB_LOADEDLIBRARY_H
