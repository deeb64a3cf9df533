// The file of the database library itself, found from an address inside it.
#ifndef ANTDB_SRC_LIBRARYFILE_H
#define ANTDB_SRC_LIBRARYFILE_H

#include <string>

namespace antdb {

// The full path of the library's file (libpcvlib.so, PCVLIB32.dll), or the
// empty text when the loader cannot tell.
std::string LibraryFilePath();

}  // namespace antdb

#endif  // ANTDB_SRC_LIBRARYFILE_H
