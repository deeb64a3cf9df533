#include "LibraryFile.h"

#include <dlfcn.h>

namespace antdb {
namespace {

// An address inside this library. It is internal, so that no other
// module's entry for an exported function can stand in for it.
void LibraryAnchor() {}

}  // namespace

std::string LibraryFilePath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&LibraryAnchor), &info) == 0 || info.dli_fname == nullptr) {
    return {};
  }
  return info.dli_fname;
}

}  // namespace antdb
