#include "fileio/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace fileio {

RegularFile::RegularFile(const std::string& path) {
  // O_NONBLOCK keeps open() itself from waiting for a FIFO's writer; it has
  // no effect on reads of a regular file, the only kind that is kept.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    const int error = errno;
    outOfDescriptors_ = error == EMFILE || error == ENFILE;
    if (error == EISDIR) {
      Fail(FileProblem::kDirectory, 0);
    } else {
      Fail(error == ENOENT || error == ENOTDIR ? FileProblem::kMissing : FileProblem::kUnreadable, error);
    }
    return;
  }
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    Fail(FileProblem::kUnreadable, errno);
  } else if (S_ISDIR(status.st_mode)) {
    Fail(FileProblem::kDirectory, 0);
  } else if (!S_ISREG(status.st_mode)) {
    Fail(FileProblem::kNotRegular, 0);
  } else {
    descriptor_ = descriptor;
    size_ = static_cast<std::uint64_t>(status.st_size);
    identity_ = FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
    return;
  }
  ::close(descriptor);
}

void RegularFile::Close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

long long RegularFile::Read(char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t count = ::read(descriptor_, buffer, capacity);
    if (count >= 0) return count;
    if (errno == EINTR) continue;
    Fail(FileProblem::kReadError, errno);
    return -1;
  }
}

long long RegularFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t capacity) const {
  std::size_t done = 0;
  while (done < capacity) {
    const ssize_t count = ::pread(descriptor_, buffer + done, capacity - done, static_cast<off_t>(offset + done));
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    done += static_cast<std::size_t>(count);
  }
  return static_cast<long long>(done);
}

}  // namespace fileio
