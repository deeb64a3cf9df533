/*
 * Fills a new file beside the target, then renames it over the target, so the path changes from
 * old content to new in one step. The two share a directory because a rename cannot cross file
 * systems. Failures surface as one CommandError with the system's reason.
 */
#include "host/app/ReplacedFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "host/app/CommandError.h"

namespace app {

namespace {

// Tries with another name when one is taken.
constexpr int kTemporaryNameTries = 16;

std::string Reason(int error) { return error != 0 ? std::strerror(error) : "unknown error"; }

// A new temporary file beside `path`; its name goes to `*temporary`.
std::FILE* CreateTemporary(const std::string& path, std::string* temporary) {
  std::random_device source;
  int error = 0;
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    char suffix[16];
    // A dot, eight hex digits, ".tmp" and the terminating null take 14 of the 16 bytes.
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(source()));
    *temporary = path + suffix;
    errno = 0;
    if (std::FILE* file = CreateNewFile(*temporary)) return file;
    error = errno;
    // Only a taken name is worth another draw; a missing directory would fail the same way under a
    // new name.
    if (error != EEXIST) break;
  }
  throw CommandError(kExitFailed, "cannot write " + path + ": a new file cannot be created beside it (" +
                                      Reason(error) + "); check that its directory exists and is writable");
}

}  // namespace

void ReplaceFile(const std::string& path, std::string_view content) {
  std::string temporary;
  std::FILE* file = CreateTemporary(path, &temporary);
  errno = 0;
  const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size() &&
                       std::fflush(file) == 0;
  // Read before fclose, which may overwrite errno; a close error counts only when the writing
  // succeeded.
  int error = errno;
  const bool closed = std::fclose(file) == 0;
  if (written && !closed) error = errno;
  std::error_code renameError;
  if (written && closed) {
    std::filesystem::rename(temporary, path, renameError);
    if (!renameError) return;
  }
  // Kept apart from renameError, whose message is still needed below.
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  const std::string reason = renameError ? renameError.message() : Reason(error);
  throw CommandError(kExitFailed, "cannot write " + path + " (" + reason + "); the file is left as it was");
}

}  // namespace app
