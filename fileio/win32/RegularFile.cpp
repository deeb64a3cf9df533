// A regular file on Windows, read through the C runtime's descriptors in
// binary mode (no CR LF translation, no end at a Ctrl-Z byte). Windows opens
// no FIFO by a file path; a device name (NUL, CON) opens as a character
// device, which the kind check refuses like any file that is not regular.
// The path, a text in the ANSI code page, is opened through the wide API
// after one conversion (PathText.h), so that a path longer than MAX_PATH
// opens too where Windows allows one.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>

#include "fileio/PathText.h"
#include "fileio/RegularFile.h"

namespace fileio {

namespace {

// Windows refuses to open a directory as a file with "access denied".
bool IsDirectory(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

RegularFile::RegularFile(const std::string& path) {
  const std::wstring widePath = PathOfText(path).native();
  const HANDLE file = CreateFileW(widePath.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (IsDirectory(widePath)) {
      Fail(FileProblem::kDirectory, 0);
    } else if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      Fail(FileProblem::kMissing, ENOENT);
    } else {
      Fail(FileProblem::kUnreadable, EACCES);
    }
    return;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileInformationByHandle(file, &information)) {
    identity_ = FileIdentity{information.dwVolumeSerialNumber,
                             (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
  }
  const int descriptor = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(file), _O_RDONLY | _O_BINARY);
  if (descriptor < 0) {
    CloseHandle(file);
    outOfDescriptors_ = true;
    Fail(FileProblem::kUnreadable, EMFILE);
    return;
  }
  struct _stat64 status {};
  if (::_fstat64(descriptor, &status) != 0) {
    Fail(FileProblem::kUnreadable, errno);
  } else if ((status.st_mode & _S_IFMT) == _S_IFDIR) {
    Fail(FileProblem::kDirectory, 0);
  } else if ((status.st_mode & _S_IFMT) != _S_IFREG) {
    Fail(FileProblem::kNotRegular, 0);
  } else {
    descriptor_ = descriptor;
    size_ = static_cast<std::uint64_t>(status.st_size);
    return;
  }
  ::_close(descriptor);
}

void RegularFile::Close() {
  if (descriptor_ >= 0) ::_close(descriptor_);
  descriptor_ = -1;
}

long long RegularFile::Read(char* buffer, std::size_t capacity) {
  // _read takes an unsigned int count: read at most that much at a time.
  const unsigned chunk = capacity > 0x7FFFFFFFu ? 0x7FFFFFFFu : static_cast<unsigned>(capacity);
  for (;;) {
    const int count = ::_read(descriptor_, buffer, chunk);
    if (count >= 0) return count;
    if (errno == EINTR) continue;
    Fail(FileProblem::kReadError, errno);
    return -1;
  }
}

// ReadFile at an offset moves a synchronous handle's position: it is put
// back, so that Read goes on where it was.
long long RegularFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t capacity) const {
  const HANDLE file = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor_));
  LARGE_INTEGER position{};
  if (file == INVALID_HANDLE_VALUE || !SetFilePointerEx(file, LARGE_INTEGER{}, &position, FILE_CURRENT)) {
    return -1;
  }
  std::size_t done = 0;
  bool failed = false;
  while (done < capacity) {
    const std::uint64_t at = offset + done;
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(at);
    where.OffsetHigh = static_cast<DWORD>(at >> 32);
    const std::size_t left = capacity - done;
    const DWORD wanted = static_cast<DWORD>(left > (1u << 30) ? (1u << 30) : left);
    DWORD count = 0;
    if (!ReadFile(file, buffer + done, wanted, &count, &where)) {
      failed = GetLastError() != ERROR_HANDLE_EOF;
      break;
    }
    if (count == 0) break;
    done += count;
  }
  SetFilePointerEx(file, position, nullptr, FILE_BEGIN);
  return failed ? -1 : static_cast<long long>(done);
}

}  // namespace fileio
