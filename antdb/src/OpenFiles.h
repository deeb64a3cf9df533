// The table files that hold a descriptor, at most kMaxOpenTableFiles at a
// time across every database the process has loaded (the open one, one a
// check builds). A file read again after its descriptor was closed opens
// its path anew, and reads only when that is still the file it opened
// (TextFile). The least recently read file gives its descriptor up first,
// beyond the limit and whenever the process runs out of descriptors, so a
// folder of 10,000 tables opens whole under any descriptor limit.
//
// Process-wide state, unguarded: the library is called from one thread at
// a time. The list outlives every TextFile (it is never destroyed).
#ifndef ANTDB_SRC_OPENFILES_H
#define ANTDB_SRC_OPENFILES_H

#include <cstddef>

namespace antdb {

class TextFile;

// Far below the usual limit of 1,024 descriptors, far above a database's
// usual number of tables.
constexpr std::size_t kMaxOpenTableFiles = 64;

// `file` holds a descriptor and has just read through it: it becomes the
// most recent, and the least recent beyond the limit close theirs.
void MarkOpenFileUsed(const TextFile* file);
// `file` no longer holds a descriptor (closed or destroyed).
void ForgetOpenFile(const TextFile* file);
// Closes the descriptor of the least recently read file; false when no file
// holds one.
bool CloseLeastRecentFile();

}  // namespace antdb

#endif  // ANTDB_SRC_OPENFILES_H
