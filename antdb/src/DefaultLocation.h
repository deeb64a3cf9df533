// Where the default database lies: beside the library itself, so that the
// same rule works in the build tree's stage directory and after installing.
#ifndef ANTDB_SRC_DEFAULTLOCATION_H
#define ANTDB_SRC_DEFAULTLOCATION_H

#include <string>

namespace antdb {

// The directory of the library's file (LibraryFile.h) joined with
// ANTDB_DEFAULT_DB_RELATIVE, the path from the library directory to
// share/antfac/default that the build computes from the install layout
// ("../share/antfac/default" for lib/). Empty when dladdr fails.
std::string DefaultDatabaseLocation();

}  // namespace antdb

#endif  // ANTDB_SRC_DEFAULTLOCATION_H
