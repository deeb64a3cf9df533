// A regular file on Windows, read through the C runtime's descriptors in
// binary mode (no CR LF translation, no end at a Ctrl-Z byte). Windows opens
// no FIFO by a file path; a device name (NUL, CON) opens as a character
// device, which the kind check refuses like any file that is not regular.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>

#include "platform/FileDescriptor.h"
#include "platform/RegularFile.h"

namespace platform {
namespace {

// Windows refuses to open a directory as a file with "access denied": tell
// that apart from a file that cannot be read.
FileOpenProblem ProblemOfFailedOpen(const std::string& path, int error) {
  if (error == ENOENT) return FileOpenProblem::kMissing;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return FileOpenProblem::kDirectory;
  }
  return FileOpenProblem::kUnreadable;
}

}  // namespace

RegularFile RegularFile::Open(const std::string& path) {
  const int descriptor = ::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (descriptor < 0) return RegularFile(-1, 0, ProblemOfFailedOpen(path, errno));
  struct _stat64 status {};
  FileOpenProblem problem = FileOpenProblem::kNone;
  if (::_fstat64(descriptor, &status) != 0) {
    problem = FileOpenProblem::kUnreadable;
  } else if ((status.st_mode & _S_IFMT) == _S_IFDIR) {
    problem = FileOpenProblem::kDirectory;
  } else if ((status.st_mode & _S_IFMT) != _S_IFREG) {
    problem = FileOpenProblem::kNotRegular;
  }
  if (problem != FileOpenProblem::kNone) {
    ::_close(descriptor);
    return RegularFile(-1, 0, problem);
  }
  return RegularFile(descriptor, static_cast<std::uint64_t>(status.st_size), FileOpenProblem::kNone);
}

void CloseFileDescriptor(int descriptor) { ::_close(descriptor); }

long long RegularFile::Read(char* buffer, std::size_t capacity) {
  // _read takes an unsigned int count: read at most that much at a time.
  const unsigned chunk = capacity > 0x7FFFFFFFu ? 0x7FFFFFFFu : static_cast<unsigned>(capacity);
  for (;;) {
    const int count = ::_read(descriptor_, buffer, chunk);
    if (count >= 0) return count;
    if (errno != EINTR) return -1;
  }
}

}  // namespace platform
