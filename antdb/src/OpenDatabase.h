// The process-wide open database behind the Pcv operations and the C++ API.
// Owned here; replaced whole by a successful PcvOpen, never half-changed.
// Not thread-safe, like the operations that use it.
#ifndef ANTDB_SRC_OPENDATABASE_H
#define ANTDB_SRC_OPENDATABASE_H

#include <memory>

#include "Database.h"

namespace antdb {

// The open database, or null before the first successful open.
Database* OpenDatabase();

// Makes `database` the open one; the previous one is destroyed.
void ReplaceOpenDatabase(std::unique_ptr<Database> database);

}  // namespace antdb

#endif  // ANTDB_SRC_OPENDATABASE_H
