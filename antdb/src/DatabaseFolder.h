// What a database folder holds: its table files (see TableFileName.h) and
// everything else in it, which the database does not read. Names that begin
// with a dot are hidden files (editor and version-control files) and are
// neither. The catalogue is left to its own reader.
#ifndef ANTDB_SRC_DATABASEFOLDER_H
#define ANTDB_SRC_DATABASEFOLDER_H

#include <filesystem>
#include <string>
#include <vector>

#include "DiagnosticSink.h"

namespace antdb {

struct FolderListing {
  // Regular files (or links to them) with a table's name, in file-name
  // (byte) order.
  std::vector<std::filesystem::path> tables;
  // Every other entry, in file-name order, with why it is not read.
  struct Unread {
    std::filesystem::path path;
    std::string why;
  };
  std::vector<Unread> unread;
};

// Lists `directory`, leaving out `catalogueName`. A folder that cannot be
// listed is reported (an error) and gives an empty listing.
FolderListing ListDatabaseFolder(const std::filesystem::path& directory, const std::string& catalogueName,
                                 DiagnosticSink& sink);

}  // namespace antdb

#endif  // ANTDB_SRC_DATABASEFOLDER_H
