#include "shell/OpenDatabase.h"

#include <cstring>
#include <string>

#include "antenna/PhaseCenterTitle.h"
#include "binding/PcvOperations.h"
#include "platform/CodePage.h"
#include "platform/ProcessPaths.h"
#include "fileio/RegularFile.h"
#include "shell/FallbackLine.h"

char DatabasePath[kDatabasePathSize] = {};

const char kDefaultPhaseCenterTitle[] = "Antenna Phase Center";
const char kFallbackFileName[] = "AntFac.ini";

namespace {

// The fallback file's path in `directory`, or the empty text when the
// directory could not be determined: an unknown place is skipped, never read
// as the root directory.
std::string FallbackFileIn(const std::string& directory, bool known) {
  return known ? directory + platform::kPathSeparator + kFallbackFileName : std::string();
}

std::string WorkingDirectoryFallbackFile() {
  const std::string directory = platform::CurrentDirectory();
  return FallbackFileIn(directory, !directory.empty());
}

// In the directory that holds the executable: its full path cut after the
// last separator (the root directory for an executable there), a separator
// that is a character of the code page, not the trail byte of one.
std::string ExecutableDirectoryFallbackFile() {
  const std::string executable = platform::ExecutablePath();
  const std::string::size_type cut = platform::LastPathSeparator(executable);
  return FallbackFileIn(executable.substr(0, cut == std::string::npos ? 0 : cut),
                        cut != std::string::npos);
}

// Reads the first line of the fallback file at `path` into `line` (1024
// bytes). Anything but a regular file counts as no file: a directory, and a
// FIFO, which would block the read. The file is read in binary so that a
// CR LF line end is seen as it is on every platform.
bool ReadFirstLine(const std::string& path, char* line) {
  if (path.empty()) return false;
  fileio::RegularFile file(path);
  if (!file.IsOpen()) return false;
  char bytes[kFallbackLineLookahead];
  std::size_t count = 0;
  while (count < sizeof bytes) {
    const long long read = file.Read(bytes + count, sizeof bytes - count);
    if (read < 0) return false;
    if (read == 0) break;
    count += static_cast<std::size_t>(read);
  }
  FirstFallbackLine(bytes, count, line);
  return true;
}

}  // namespace

bool OpenDatabase(const char* path, const char* title) {
  platform::BoundedCopy(PhaseCenterTitle, title != nullptr ? title : kDefaultPhaseCenterTitle,
                        kPhaseCenterTitleSize);

  if (pcvlib::CallPcvOpen(path) == 0) {
    platform::BoundedCopy(DatabasePath, path != nullptr ? path : "", kDatabasePathSize);
    return true;
  }

  char fallback[kDatabasePathSize] = {};
  if (!ReadFallbackPath(fallback, kDatabasePathSize)) return false;
  if (pcvlib::CallPcvOpen(fallback) != 0) return false;
  platform::BoundedCopy(DatabasePath, fallback, kDatabasePathSize);
  return true;
}

bool ReadFallbackPath(char* dest, int size) {
  static_assert(kFallbackLineMax + 1 == kDatabasePathSize, "the line fills the path buffer");
  char line[kDatabasePathSize] = {};
  if (!ReadFirstLine(WorkingDirectoryFallbackFile(), line) &&
      !ReadFirstLine(ExecutableDirectoryFallbackFile(), line)) {
    return false;
  }
  platform::BoundedCopy(dest, line, size);
  return true;
}
