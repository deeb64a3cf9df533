#include "LibraryFile.h"

#include <dlfcn.h>

namespace antdb {

std::string LibraryFilePath() {
  Dl_info info{};
  // Any address inside this library names the library's file.
  if (dladdr(reinterpret_cast<void*>(&LibraryFilePath), &info) == 0 || info.dli_fname == nullptr) {
    return {};
  }
  return info.dli_fname;
}

}  // namespace antdb
