// A FIFO at a path, for the tests that something never blocks on one.
// Windows has no FIFOs in its file system: there MakeFifo creates nothing
// and the callers skip, saying why.
#ifndef ANTFAC_TESTS_SUPPORT_FIFO_H
#define ANTFAC_TESTS_SUPPORT_FIFO_H

#include <filesystem>
#include <stdexcept>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace testsupport {

constexpr const char kNoFifoOnWindows[] = "Windows has no FIFOs in its file system";

// Creates a FIFO at `path` and returns true; false where the platform has none.
inline bool MakeFifo(const std::filesystem::path& path) {
#ifdef _WIN32
  (void)path;
  return false;
#else
  if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed: " + path.string());
  return true;
#endif
}

}  // namespace testsupport

#endif  // ANTFAC_TESTS_SUPPORT_FIFO_H
