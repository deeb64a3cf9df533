// The two directories in which the component looks for its fallback file:
// the process's current working directory and the directory of the process's
// executable (not of the plug-in).
#ifndef ANTFAC_PLATFORM_PROCESSPATHS_H
#define ANTFAC_PLATFORM_PROCESSPATHS_H

#include <string>

namespace platform {

// The current working directory without a trailing separator, or the empty
// text when it cannot be read.
std::string CurrentDirectory();

// The full path of the process's executable file, or the empty text when it
// cannot be read.
std::string ExecutablePath();

// The separator between the directories of a path as the platform writes
// it: "/" on POSIX systems, "\\" on Windows (whose paths from the system
// calls above use it).
extern const char kPathSeparator;

// The position of the last kPathSeparator in `path` that is a character of
// its own, or npos when there is none. On Windows a path is a text in the
// process's ANSI code page, in which the trail byte of a double-byte
// character may be 0x5C, the separator's byte ("表" is 0x95 0x5C in code
// page 932): the path is read character by character from its start, never
// searched from its end. (UTF-8, the POSIX systems' form, has no such byte.)
std::string::size_type LastPathSeparator(const std::string& path);

}  // namespace platform

#endif  // ANTFAC_PLATFORM_PROCESSPATHS_H
