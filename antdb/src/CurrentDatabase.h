// The current database, which the Pcv operations and the C++ API work on
// (the "open database" of their documentation): the one that the last
// successful PcvOpen opened. Owned here; replaced whole by a successful
// PcvOpen, never half-changed. Not thread-safe, like the operations that use
// it.
#ifndef ANTDB_SRC_CURRENTDATABASE_H
#define ANTDB_SRC_CURRENTDATABASE_H

#include <memory>

#include "Database.h"

namespace antdb {

// The owner of the current database. Only ReplaceCurrentDatabase changes it;
// it is visible here so that CurrentDatabase, called by every operation, is
// a load and nothing more.
extern std::unique_ptr<Database> g_currentDatabase;

// The current database, or null before the first successful open.
inline Database* CurrentDatabase() { return g_currentDatabase.get(); }

// Makes `database` the current one; the previous one is destroyed.
void ReplaceCurrentDatabase(std::unique_ptr<Database> database);

}  // namespace antdb

#endif  // ANTDB_SRC_CURRENTDATABASE_H
