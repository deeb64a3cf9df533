/*
 * Creates a file for binary writing, failing with null if the path already exists; the descriptor
 * is closed if no stream can be made.
 */
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "host/app/ReplacedFile.h"

namespace app {

std::FILE* CreateNewFile(const std::string& path) {
  const int descriptor =
      _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
  if (descriptor < 0) return nullptr;
  std::FILE* file = _fdopen(descriptor, "wb");
  if (file == nullptr) _close(descriptor);
  return file;
}

}  // namespace app
