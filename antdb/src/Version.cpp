#include "antdb/Version.h"

// The build passes the project's version; the library has no other copy of it.
#ifndef ANTDB_VERSION
#error "ANTDB_VERSION must give the library's version"
#endif

namespace antdb {

const char* Version() { return ANTDB_VERSION; }

}  // namespace antdb
