#include "host/app/DatabaseFallback.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "antdb/TableInfo.h"

namespace app {

namespace {

namespace fs = std::filesystem;

fs::path Canonical(const fs::path& path) {
  std::error_code error;
  const fs::path canonical = fs::weakly_canonical(path, error);
  return error ? path : canonical;
}

// Whether the table file `file` belongs to the database at `database` (a
// directory that holds it, or that very file).
bool BelongsTo(const fs::path& file, const fs::path& database, bool databaseIsDirectory) {
  return databaseIsDirectory ? file.parent_path() == database : file == database;
}

}  // namespace

std::optional<std::string> DatabaseFallbackWarning(const std::string& requested) {
  const int count = antdb::TableCount();
  if (count <= 0) return std::nullopt;
  std::error_code error;
  const bool exists = fs::exists(requested, error);
  const fs::path database = Canonical(requested);
  const bool directory = exists && fs::is_directory(database, error);
  std::vector<fs::path> files;
  for (int index = 0; index < count; ++index) {
    antdb::TableInfo table;
    if (!antdb::DescribeTable(index, &table)) continue;
    const fs::path file = Canonical(table.file);
    if (exists && BelongsTo(file, database, directory)) return std::nullopt;
    files.push_back(file);
  }
  if (files.empty()) return std::nullopt;
  // The database in use: its one table file, or the directory of its tables.
  const fs::path inUse = files.size() == 1 ? files.front() : files.front().parent_path();
  return "the database \"" + requested + "\" (--db) could not be opened; the component fell "
         "back to the database that AntFac.ini names, \"" + inUse.string() +
         "\" (run `antfac check-db " + requested + "` to see what is wrong with --db)";
}

}  // namespace app
