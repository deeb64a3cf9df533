/*
 * Defines the global database pointer and the setter that replaces it.
 */
#include "CurrentDatabase.h"

namespace antdb {

std::unique_ptr<Database> g_currentDatabase;

void ReplaceCurrentDatabase(std::unique_ptr<Database> database) { g_currentDatabase = std::move(database); }

}  // namespace antdb
