// Where the default database lies: beside the library itself, so that the
// same rule works in the build tree's stage directory and after installing.
#include <filesystem>

#include "LibraryFile.h"
#include "fileio/PathText.h"
#include "antdb/Diagnostics.h"

#ifndef ANTDB_DEFAULT_DB_RELATIVE
#error "the build defines ANTDB_DEFAULT_DB_RELATIVE"
#endif

namespace antdb {

// ANTDB_DEFAULT_DB_RELATIVE is the path from the library directory to
// share/antfac/default that the build computes from the install layout
// ("../share/antfac/default" for lib/).
std::string DefaultDatabaseDirectory() {
  const std::string file = LibraryFilePath();
  if (file.empty()) return {};
  std::error_code error;
  std::filesystem::path library = std::filesystem::absolute(fileio::PathOfText(file), error);
  if (error) return {};
  return fileio::TextOfPath((library.parent_path() / ANTDB_DEFAULT_DB_RELATIVE).lexically_normal());
}

}  // namespace antdb
