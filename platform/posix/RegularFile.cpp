/*
 * Opens the path first and then judges the file by fstat on the descriptor obtained, so the file
 * checked is the one that is read. A refused file yields an object with descriptor -1 and the
 * reason.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileDescriptor.h"

namespace platform {

RegularFile RegularFile::Open(const std::string& path) {
  // O_NONBLOCK keeps open() itself from waiting for a FIFO's writer; it has
  // no effect on reads of a regular file, the only kind that is kept.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    // ENOTDIR means that a component on the way is not a directory. A directory normally opens
    // read-only without error and is recognised by fstat below.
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
  // The descriptor is still open here and must be closed now, since the returned object carries -1
  // and its destructor closes nothing.
  if (problem != FileOpenProblem::kNone) {
    ::close(descriptor);
    return RegularFile(-1, 0, problem);
  }
  return RegularFile(descriptor, static_cast<std::uint64_t>(status.st_size), FileOpenProblem::kNone);
}

void CloseFileDescriptor(int descriptor) { ::close(descriptor); }

long long RegularFile::Read(char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t count = ::read(descriptor_, buffer, capacity);
    if (count >= 0) return count;
    // An interrupted read has transferred no bytes, so repeating it loses nothing.
    if (errno != EINTR) return -1;
  }
}

}  // namespace platform
