// A regular file opened for reading without ever blocking. Opening a FIFO,
// a device or a socket by name can block (a FIFO until a writer appears) or
// never end (/dev/zero), so the file is opened non-blocking and its kind is
// checked on the opened descriptor, not by name before opening: whatever is
// found at the path when it is opened is what is checked.
//
// Owns its descriptor; movable, not copyable. Single-threaded per object.
#ifndef ANTFAC_PLATFORM_REGULARFILE_H
#define ANTFAC_PLATFORM_REGULARFILE_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Why a file did not open. Explicit values: they are compared, never stored.
enum class FileOpenProblem : int {
  kNone = 0,
  kMissing = 1,      // nothing at the path, or a directory on the way is missing
  kDirectory = 2,    // the path names a directory
  kNotRegular = 3,   // a FIFO, device, socket or other non-regular file
  kUnreadable = 4,   // exists, but cannot be opened for reading (permissions, ...)
};

// A short description of `problem` for messages: "no such file or
// directory", "a directory", "not a regular file", "cannot be opened for
// reading"; the empty text for kNone.
const char* DescribeFileOpenProblem(FileOpenProblem problem);

class RegularFile {
 public:
  // Opens `path` for reading if it is a regular file; otherwise the result
  // is closed and Problem() says why. Never blocks.
  static RegularFile Open(const std::string& path);

  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile();

  bool IsOpen() const { return descriptor_ >= 0; }
  FileOpenProblem Problem() const { return problem_; }

  // The file's size in bytes when it was opened.
  // REQUIRES: IsOpen().
  std::uint64_t Size() const { return size_; }

  // Reads up to `capacity` bytes into `buffer`: the count read, 0 at the end
  // of the file, -1 on a read error. Retries reads interrupted by a signal.
  // REQUIRES: IsOpen().
  long long Read(char* buffer, std::size_t capacity);

 private:
  RegularFile(int descriptor, std::uint64_t size, FileOpenProblem problem)
      : descriptor_(descriptor), size_(size), problem_(problem) {}

  int descriptor_ = -1;
  std::uint64_t size_ = 0;
  FileOpenProblem problem_ = FileOpenProblem::kNone;
};

}  // namespace platform

#endif  // ANTFAC_PLATFORM_REGULARFILE_H
