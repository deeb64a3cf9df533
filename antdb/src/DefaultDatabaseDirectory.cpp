// Where the default database lies: beside the library itself, so that the
// same rule works in the build tree's stage directory and after installing.
#include <dlfcn.h>

#include <filesystem>

#include "antdb/Diagnostics.h"

#ifndef ANTDB_DEFAULT_DB_RELATIVE
#error "the build defines ANTDB_DEFAULT_DB_RELATIVE"
#endif

namespace antdb {
namespace {

// An address inside this library for dladdr. It is internal, so that no
// other module's entry for an exported function can stand in for it.
void LibraryAnchor() {}

}  // namespace

// ANTDB_DEFAULT_DB_RELATIVE is the path from the library directory to
// share/antfac/default that the build computes from the install layout
// ("../share/antfac/default" for lib/).
std::string DefaultDatabaseDirectory() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&LibraryAnchor), &info) == 0 || info.dli_fname == nullptr) {
    return {};
  }
  std::error_code error;
  std::filesystem::path library = std::filesystem::absolute(info.dli_fname, error);
  if (error) return {};
  return (library.parent_path() / ANTDB_DEFAULT_DB_RELATIVE).lexically_normal().string();
}

}  // namespace antdb
