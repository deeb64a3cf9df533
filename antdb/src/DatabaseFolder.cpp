/*
 * Sorts the entries of one directory into tables to read and entries set aside with a reason,
 * judging by name and file kind alone. One pass skips the catalogue and dot names, then a chain of
 * tests puts each remaining entry in one of the two lists. Both are sorted last, because directory
 * iteration has no specified order.
 */
#include "DatabaseFolder.h"

#include <algorithm>

#include "fileio/PathText.h"
#include "TableFileName.h"

namespace antdb {
namespace fs = std::filesystem;

FolderListing ListDatabaseFolder(const fs::path& directory, const std::string& catalogueName,
                                 DiagnosticSink& sink) {
  FolderListing listing;
  std::error_code error;
  fs::directory_iterator it(directory, error);
  if (error) {
    sink.Error(fileio::TextOfPath(directory), 0, "cannot list the directory: " + error.message());
    return listing;
  }
  for (const fs::directory_entry& entry : it) {
    const std::string name = fileio::TextOfPath(entry.path().filename());
    if (name == catalogueName || name.empty() || name[0] == '.') continue;
    // The kind of what the entry names, links followed; nothing is opened.
    std::error_code statusError;
    const fs::file_status status = entry.status(statusError);
    const bool table = !TableExtension(name).empty();
    // Both tests are needed: a directory named "x.atx" passes the first only and falls through to
    // the next branch.
    if (table && fs::is_regular_file(status)) {
      listing.tables.push_back(entry.path());
    } else if (fs::is_directory(status)) {
      listing.unread.push_back({entry.path(), "a directory in the database folder; not read"});
    } else if (!fs::exists(status)) {
      // Tested before the next branch, since a dangling link is no regular file either and would
      // get that reason.
      listing.unread.push_back({entry.path(), "a link to nothing; not read"});
    } else if (!fs::is_regular_file(status)) {
      listing.unread.push_back({entry.path(), "not a regular file (a FIFO, device or socket); not read"});
    } else {
      listing.unread.push_back(
          {entry.path(), "not a table (.atx, .pcv, .003, each possibly .gz) nor the catalogue; not read"});
    }
  }
  // Compares bytes, so "B.atx" comes before "a.atx".
  const auto byName = [](const fs::path& a, const fs::path& b) { return fileio::TextOfPath(a.filename()) < fileio::TextOfPath(b.filename()); };
  std::sort(listing.tables.begin(), listing.tables.end(), byName);
  std::sort(listing.unread.begin(), listing.unread.end(),
            [&](const FolderListing::Unread& a, const FolderListing::Unread& b) { return byName(a.path, b.path); });
  return listing;
}

}  // namespace antdb
