// The database library's version: "MAJOR.MINOR.PATCH", the version of the
// project it was built with. A program that links the library asks it at run
// time, so the answer is that of the libpcvlib.so actually loaded, not of the
// headers the program was compiled against. Stateless; any thread.
#ifndef ANTDB_VERSION_H
#define ANTDB_VERSION_H

#include "antdb/Export.h"

namespace antdb {

// Borrowed: a static string, valid for the life of the process.
ANTDB_EXPORT const char* Version();

}  // namespace antdb

#endif  // ANTDB_VERSION_H
