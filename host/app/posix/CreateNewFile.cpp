#include <fcntl.h>
#include <unistd.h>

#include "host/app/ReplacedFile.h"

namespace app {

std::FILE* CreateNewFile(const std::string& path) {
  // O_EXCL with O_CREAT fails on a symbolic link as on any other file.
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  std::FILE* file = fdopen(descriptor, "wb");
  if (file == nullptr) close(descriptor);
  return file;
}

}  // namespace app
