#include "shell/Database.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "antenna/PhaseCenterTitle.h"
#include "pcvlib/PcvOperations.h"
#include "platform/CodePage.h"
#include "platform/ProcessPaths.h"

char DatabasePath[kDatabasePathSize] = {};

const char kDefaultPhaseCenterTitle[] = "Antenna Phase Center";
const char kFallbackFileName[] = "AntFac.ini";

namespace {

// The fallback file's path in `directory`.
std::string FallbackFileIn(const std::string& directory) {
  return directory + platform::kPathSeparator + kFallbackFileName;
}

// The directory that holds the executable: its full path cut after the last
// separator.
std::string ExecutableDirectory() {
  const std::string executable = platform::ExecutablePath();
  const std::string::size_type cut = executable.rfind(platform::kPathSeparator);
  return cut == std::string::npos ? std::string() : executable.substr(0, cut);
}

// Opens `path` for reading, refusing anything that is not a regular file
// (a directory named "AntFac.ini" opens on Linux but reads nothing).
FILE* OpenTextFile(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) return nullptr;
  if (std::fgetc(file) == EOF && std::ferror(file)) {
    std::fclose(file);
    return nullptr;
  }
  std::rewind(file);
  return file;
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

void EnsureDatabaseOpen() {
  if (IsDatabaseOpen()) return;
  OpenDatabase(nullptr, nullptr);
}

bool IsDatabaseOpen() { return pcvlib::CallPcvIsOpen() != 0; }

bool ReadFallbackPath(char* dest, int size) {
  char line[kDatabasePathSize] = {};

  FILE* file = OpenTextFile(FallbackFileIn(platform::CurrentDirectory()));
  if (file == nullptr) file = OpenTextFile(FallbackFileIn(ExecutableDirectory()));
  if (file == nullptr) return false;

  // At most 1023 bytes of the first line; the line end is not part of it.
  if (std::fgets(line, kDatabasePathSize, file) == nullptr) line[0] = '\0';
  std::fclose(file);
  const size_t length = std::strlen(line);
  if (length > 0 && line[length - 1] == '\n') {
    line[length - 1] = '\0';
    if (length > 1 && line[length - 2] == '\r') line[length - 2] = '\0';
  }

  platform::BoundedCopy(dest, line, size);
  return true;
}
