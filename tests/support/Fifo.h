// A FIFO at a path, for the tests that something never blocks on one.
// Windows has no FIFOs in its file system: tests that need one skip there,
// saying why (kNoFifos).
#ifndef ANTFAC_TESTS_SUPPORT_FIFO_H
#define ANTFAC_TESTS_SUPPORT_FIFO_H

#include <filesystem>
#include <stdexcept>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace testsupport {

#ifdef _WIN32
constexpr bool kHasFifos = false;
#else
constexpr bool kHasFifos = true;
#endif
constexpr const char kNoFifos[] = "Windows has no FIFOs in its file system";

// Creates a FIFO at `path` and returns the path.
// REQUIRES: kHasFifos.
inline std::filesystem::path MakeFifo(const std::filesystem::path& path) {
#ifdef _WIN32
  throw std::logic_error("no FIFO on Windows: " + path.string());
#else
  if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed: " + path.string());
  return path;
#endif
}

}  // namespace testsupport

#endif  // ANTFAC_TESTS_SUPPORT_FIFO_H
