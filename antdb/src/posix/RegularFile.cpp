/*
 * Opens a path read-only and keeps the descriptor only when fstat on it shows a regular file;
 * otherwise problem_ says why. Read advances the descriptor's own position, while ReadAt takes its
 * position from the caller and leaves that one alone.
 */
#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace antdb {

namespace {

const char kDirectory[] = "a directory, not a file";

}  // namespace

RegularFile::RegularFile(const std::string& path) {
  // Without O_NONBLOCK, opening a FIFO that has no writer would wait here, before its kind could
  // be checked.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    // The process's own limit on descriptors, or the system's.
    outOfDescriptors_ = errno == EMFILE || errno == ENFILE;
    problem_ = errno == EISDIR ? std::string(kDirectory)
                               : std::string("cannot open the file: ") + std::strerror(errno);
    return;
  }
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    problem_ = std::string("cannot open the file: ") + std::strerror(errno);
  } else if (S_ISDIR(status.st_mode)) {
    problem_ = kDirectory;
  } else if (!S_ISREG(status.st_mode)) {
    problem_ = "not a regular file (a FIFO, device or socket); not read";
  } else {
    descriptor_ = descriptor;
    size_ = static_cast<std::uint64_t>(status.st_size);
    identity_ = FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
    return;
  }
  ::close(descriptor);
}

RegularFile::~RegularFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

long long RegularFile::Read(char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t count = ::read(descriptor_, buffer, capacity);
    if (count >= 0) return count;
    if (errno == EINTR) continue;
    problem_ = std::string("read error: ") + std::strerror(errno);
    return -1;
  }
}

long long RegularFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t capacity) const {
  std::size_t done = 0;
  while (done < capacity) {
    const ssize_t count = ::pread(descriptor_, buffer + done, capacity - done, static_cast<off_t>(offset + done));
    // The end of the file gives a short count, not an error: 10 bytes asked for at offset 95 of a
    // 100-byte file return 5.
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    done += static_cast<std::size_t>(count);
  }
  return static_cast<long long>(done);
}

}  // namespace antdb
