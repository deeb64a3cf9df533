// A regular file of the database on Windows, read through the C runtime's
// descriptors in binary mode (no CR LF translation, no end at a Ctrl-Z
// byte). Windows opens no FIFO by a file path; a device name (NUL, CON)
// opens as a character device, which the kind check refuses like any file
// that is not regular.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "RegularFile.h"

namespace antdb {

namespace {

const char kDirectory[] = "a directory, not a file";

// Windows refuses to open a directory as a file with "access denied".
bool IsDirectory(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

RegularFile::RegularFile(const std::string& path) {
  const int descriptor = ::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (descriptor < 0) {
    const int error = errno;
    problem_ = IsDirectory(path) ? std::string(kDirectory)
                                 : std::string("cannot open the file: ") + std::strerror(error);
    return;
  }
  struct _stat64 status {};
  if (::_fstat64(descriptor, &status) != 0) {
    problem_ = std::string("cannot open the file: ") + std::strerror(errno);
  } else if ((status.st_mode & _S_IFMT) == _S_IFDIR) {
    problem_ = kDirectory;
  } else if ((status.st_mode & _S_IFMT) != _S_IFREG) {
    problem_ = "not a regular file (a FIFO, device or socket); not read";
  } else {
    descriptor_ = descriptor;
    size_ = static_cast<std::uint64_t>(status.st_size);
    return;
  }
  ::_close(descriptor);
}

RegularFile::~RegularFile() {
  if (descriptor_ >= 0) ::_close(descriptor_);
}

long long RegularFile::Read(char* buffer, std::size_t capacity) {
  // _read takes an unsigned int count: read at most that much at a time.
  const unsigned chunk = capacity > 0x7FFFFFFFu ? 0x7FFFFFFFu : static_cast<unsigned>(capacity);
  for (;;) {
    const int count = ::_read(descriptor_, buffer, chunk);
    if (count >= 0) return count;
    if (errno == EINTR) continue;
    problem_ = std::string("read error: ") + std::strerror(errno);
    return -1;
  }
}

}  // namespace antdb
