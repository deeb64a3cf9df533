// What is wrong with an antenna database, as the library finds it: one
// Diagnostic per problem, with the file and line it concerns. Used by the
// host's database check.
//
// Ownership: every function returns values; nothing handed out refers to the
// library's state. Threads: like the Pcv operations, one caller at a time.
#ifndef ANTDB_DIAGNOSTICS_H
#define ANTDB_DIAGNOSTICS_H

#include <string>
#include <vector>

#include "antdb/Export.h"

namespace antdb {

// How bad a problem is. An error: something the database does not contain
// as a result (a block, an entry, a table, a catalogue entry or key dropped,
// or a value that cannot be used). A warning: read all the same, but worth
// a look (a value cut to its field, a file left out of a folder, ...).
enum class Severity { kError, kWarning };

// "error" or "warning", as the host's reports print it.
inline const char* SeverityName(Severity severity) {
  return severity == Severity::kError ? "error" : "warning";
}

// One problem. `line` is 1-based; 0 means the file (or directory) as a whole.
struct Diagnostic {
  std::string file;
  int line = 0;
  std::string message;
  Severity severity = Severity::kError;
};

// The diagnostics of the open database: those found when it was opened, then
// those found later while a phase-centre grid was built on first use (a
// malformed value row is only seen then). Empty when no database is open.
ANTDB_EXPORT std::vector<Diagnostic> OpenDiagnostics();

// Result of CheckDatabase.
struct CheckReport {
  bool opens = false;                    // PcvOpen would succeed on this path
  std::vector<Diagnostic> diagnostics;   // every problem, grids included
};

// Loads the database at `path` (null or empty: the default database) on its
// own, builds every phase-centre grid of every table, and reports all that is
// wrong. The open database, its current table and its table-list position
// are not touched.
ANTDB_EXPORT CheckReport CheckDatabase(const char* path);

// The directory of the default database: the directory of libpcvlib.so
// itself followed by the relative path from the library directory to
// share/antfac/default (normally "../share/antfac/default"). Empty when the
// library's own location cannot be found.
ANTDB_EXPORT std::string DefaultDatabaseDirectory();

}  // namespace antdb

#endif  // ANTDB_DIAGNOSTICS_H
