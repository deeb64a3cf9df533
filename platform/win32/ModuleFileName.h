// A loaded module and its file, for the Win32 platform layer.
#ifndef ANTFAC_PLATFORM_WIN32_MODULEFILENAME_H
#define ANTFAC_PLATFORM_WIN32_MODULEFILENAME_H

#include <windows.h>

#include <string>

namespace platform {

// The module that holds `address` (its code or data), or null. No reference
// is taken on it.
HMODULE ModuleHolding(const void* address);

// The full path of `module`'s file (null: the process's executable), or the
// empty text when Windows cannot tell. Paths longer than MAX_PATH are read
// whole.
std::string ModuleFileName(HMODULE module);

}  // namespace platform

#endif  // ANTFAC_PLATFORM_WIN32_MODULEFILENAME_H
