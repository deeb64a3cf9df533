// A regular file opened for reading without ever blocking: opened
// non-blocking and its kind checked on the opened descriptor (not by name
// before opening), so a FIFO, a device or a socket found at the path is
// refused without a byte read. A FIFO would block an ordinary open forever,
// /dev/zero never ends.
//
// This folder is the file-reading library of every module (the database
// library, the component, the host program): stateless, linked into each.
// Wording a problem for a user is the caller's: each module says it in its
// own messages. Owns its descriptor; movable, not copyable. One thread at a
// time per object.
#ifndef ANTFAC_FILEIO_REGULARFILE_H
#define ANTFAC_FILEIO_REGULARFILE_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "fileio/FileIdentity.h"

namespace fileio {

// Why a file did not open, or why a read failed.
enum class FileProblem : int {
  kNone = 0,
  kMissing = 1,     // nothing at the path, or a directory on the way is missing
  kDirectory = 2,   // the path names a directory
  kNotRegular = 3,  // a FIFO, device, socket or other non-regular file
  kUnreadable = 4,  // exists, but cannot be opened for reading (permissions, ...)
  kReadError = 5,   // opened, but a read failed
};

class RegularFile {
 public:
  // Opens `path` (a text in the process's code page) for reading if it is a
  // regular file; otherwise the object is closed and Problem() says why.
  // Windows: opened sharing deletion, so that, as on POSIX systems, the file
  // may be removed or replaced while it is open and the descriptor keeps
  // reading what it opened.
  explicit RegularFile(const std::string& path);
  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile();

  bool IsOpen() const { return descriptor_ >= 0; }
  // kNone while nothing failed.
  FileProblem Problem() const { return problem_; }
  // The C library's error number behind a kMissing, kUnreadable or
  // kReadError problem (for strerror); 0 otherwise.
  int ErrorNumber() const { return errorNumber_; }
  // True when the open failed only because the process holds as many
  // descriptors as it may (EMFILE, ENFILE): closing one lets it succeed.
  bool OutOfDescriptors() const { return outOfDescriptors_; }

  // The size in bytes at the open. REQUIRES: IsOpen().
  std::uint64_t Size() const { return size_; }
  // Which file was opened. REQUIRES: IsOpen().
  const FileIdentity& Identity() const { return identity_; }

  // Up to `capacity` bytes into `buffer`: the count, 0 at the end, -1 on a
  // read error (Problem() is then kReadError). Retries reads interrupted by
  // a signal. REQUIRES: IsOpen().
  long long Read(char* buffer, std::size_t capacity);

  // Up to `capacity` bytes from byte `offset` into `buffer`, without moving
  // the position Read uses: the count (less than `capacity` only at the end
  // of the file), -1 on a read error. A positional read sees the file as it
  // is now; the descriptor keeps a removed or replaced file's content.
  // REQUIRES: IsOpen().
  long long ReadAt(std::uint64_t offset, char* buffer, std::size_t capacity) const;

 private:
  // Closes the descriptor, if any, and forgets it.
  void Close();
  // Records a failed open or read.
  void Fail(FileProblem problem, int errorNumber);

  int descriptor_ = -1;
  std::uint64_t size_ = 0;
  FileIdentity identity_;
  FileProblem problem_ = FileProblem::kNone;
  int errorNumber_ = 0;
  bool outOfDescriptors_ = false;
};

}  // namespace fileio

#endif  // ANTFAC_FILEIO_REGULARFILE_H
