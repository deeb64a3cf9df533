#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {

RegularFile RegularFile::Open(const std::string& path) {
  // O_NONBLOCK keeps open() itself from waiting for a FIFO's writer; it has
  // no effect on reads of a regular file, the only kind that is kept.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    const FileOpenProblem problem = (errno == ENOENT || errno == ENOTDIR) ? FileOpenProblem::kMissing
                                    : errno == EISDIR                     ? FileOpenProblem::kDirectory
                                                                          : FileOpenProblem::kUnreadable;
    return RegularFile(-1, 0, problem);
  }
  struct stat status {};
  FileOpenProblem problem = FileOpenProblem::kNone;
  if (::fstat(descriptor, &status) != 0) {
    problem = FileOpenProblem::kUnreadable;
  } else if (S_ISDIR(status.st_mode)) {
    problem = FileOpenProblem::kDirectory;
  } else if (!S_ISREG(status.st_mode)) {
    problem = FileOpenProblem::kNotRegular;
  }
  if (problem != FileOpenProblem::kNone) {
    ::close(descriptor);
    return RegularFile(-1, 0, problem);
  }
  return RegularFile(descriptor, static_cast<std::uint64_t>(status.st_size), FileOpenProblem::kNone);
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), size_(other.size_), problem_(other.problem_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    size_ = other.size_;
    problem_ = other.problem_;
  }
  return *this;
}

RegularFile::~RegularFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

long long RegularFile::Read(char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t count = ::read(descriptor_, buffer, capacity);
    if (count >= 0) return count;
    if (errno != EINTR) return -1;
  }
}

}  // namespace platform
