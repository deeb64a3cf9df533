/*
 * Derives the default database path from the library file's path, without checking that it exists;
 * both functions return the same string.
 */
#include "DefaultLocation.h"

#include <filesystem>

#include "LibraryFile.h"
#include "antdb/Diagnostics.h"

#ifndef ANTDB_DEFAULT_DB_RELATIVE
#error "the build defines ANTDB_DEFAULT_DB_RELATIVE"
#endif

namespace antdb {

std::string DefaultDatabaseLocation() {
  const std::string file = LibraryFilePath();
  if (file.empty()) return {};
  std::error_code error;
  std::filesystem::path library = std::filesystem::absolute(file, error);
  if (error) return {};
  // Purely textual: "/opt/lib/x.so" with "../share/antfac/default" gives
  // "/opt/share/antfac/default".
  return (library.parent_path() / ANTDB_DEFAULT_DB_RELATIVE).lexically_normal().string();
}

std::string DefaultDatabaseDirectory() { return DefaultDatabaseLocation(); }

}  // namespace antdb
