// A regular file of the database opened for reading without ever blocking:
// opened non-blocking and its kind checked on the opened descriptor (not by
// name before opening), so a FIFO, a device or a socket found at the path is
// refused without a byte read. A FIFO would block an ordinary open forever,
// /dev/zero never ends. Owns its descriptor; neither copied nor moved.
// The library's own: the component's platform layer (platform/RegularFile.h
// does the same for the component and the host) is not part of it.
#ifndef ANTDB_SRC_REGULARFILE_H
#define ANTDB_SRC_REGULARFILE_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "FileIdentity.h"

namespace antdb {

class RegularFile {
 public:
  explicit RegularFile(const std::string& path);
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile();

  bool IsOpen() const { return descriptor_ >= 0; }
  // What went wrong, for a diagnostic: "a directory, not a file", "not a
  // regular file (a FIFO, device or socket); not read", "cannot open the
  // file: <reason>", "read error: <reason>". Empty while nothing failed.
  const std::string& Problem() const { return problem_; }

  // The size in bytes at the open. REQUIRES: IsOpen().
  std::uint64_t Size() const { return size_; }
  // Which file was opened. REQUIRES: IsOpen().
  const FileIdentity& Identity() const { return identity_; }
  // True when the open failed only because the process holds as many
  // descriptors as it may (EMFILE, ENFILE): closing one lets it succeed.
  bool OutOfDescriptors() const { return outOfDescriptors_; }

  // Up to `capacity` bytes into `buffer`: the count, 0 at the end, -1 on a
  // read error (Problem() says which). REQUIRES: IsOpen().
  long long Read(char* buffer, std::size_t capacity);

  // Up to `capacity` bytes from byte `offset` into `buffer`, without moving
  // the position Read uses: the count (less than `capacity` only at the end
  // of the file), -1 on a read error. A positional read sees the file as it
  // is now; the descriptor keeps a removed or replaced file's content.
  // REQUIRES: IsOpen().
  long long ReadAt(std::uint64_t offset, char* buffer, std::size_t capacity) const;

 private:
  int descriptor_ = -1;
  std::uint64_t size_ = 0;
  FileIdentity identity_;
  bool outOfDescriptors_ = false;
  std::string problem_;
};

}  // namespace antdb

#endif  // ANTDB_SRC_REGULARFILE_H
