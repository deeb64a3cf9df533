// Loading libraries at run time and finding what they export, as the
// platform's loader does it: the dynamic loader of POSIX systems, or the
// Windows loader. A handle stays valid until it is unloaded; addresses found
// through it point into the library while it is loaded.
#ifndef ANTFAC_PLATFORM_DYNAMICLIBRARY_H
#define ANTFAC_PLATFORM_DYNAMICLIBRARY_H

#include <string>

namespace platform {

// A loaded library; null stands for none.
using LibraryHandle = void*;

// Loads the library at `path`; a plain file name is searched for as the
// platform's loader searches. Null when it does not load: LibraryError()
// then says why.
LibraryHandle LoadLibraryFile(const std::string& path);

// Loads the library with the plain file name `fileName` from the directory of
// the module that holds `addressInModule` first, then as LoadLibraryFile
// does. This is how a module finds a library installed beside itself, also
// where the platform's own search would not look there.
LibraryHandle LoadLibraryBeside(const void* addressInModule, const std::string& fileName);

void UnloadLibrary(LibraryHandle library);

// The address that `library` exports under `name`, or null.
void* LibraryExport(LibraryHandle library, const char* name);

// The address that the process's executable exports under `name`, or null.
void* ExecutableExport(const char* name);

// Why the last load on this thread failed, as the platform tells it.
std::string LibraryError();

// The full path of the module file (executable or library) that holds
// `address`, or the empty text when the loader cannot tell.
std::string ModuleFileOf(const void* address);

}  // namespace platform

#endif  // ANTFAC_PLATFORM_DYNAMICLIBRARY_H
