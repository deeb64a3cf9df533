#include "DefaultLocation.h"

#include <dlfcn.h>

#include <filesystem>

#include "antdb/Diagnostics.h"

#ifndef ANTDB_DEFAULT_DB_RELATIVE
#error "the build defines ANTDB_DEFAULT_DB_RELATIVE"
#endif

namespace antdb {

std::string DefaultDatabaseLocation() {
  Dl_info info{};
  // Any address inside this library names the library's file.
  if (dladdr(reinterpret_cast<void*>(&DefaultDatabaseLocation), &info) == 0 || info.dli_fname == nullptr) {
    return {};
  }
  std::error_code error;
  std::filesystem::path library = std::filesystem::absolute(info.dli_fname, error);
  if (error) return {};
  return (library.parent_path() / ANTDB_DEFAULT_DB_RELATIVE).lexically_normal().string();
}

std::string DefaultDatabaseDirectory() { return DefaultDatabaseLocation(); }

}  // namespace antdb
