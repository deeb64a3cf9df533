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

}  // namespace platform

#endif  // ANTFAC_PLATFORM_PROCESSPATHS_H
