// ANTDB_EXPORT marks the library's own C++ API for export from libpcvlib.so;
// everything else in the library stays hidden.
#ifndef ANTDB_EXPORT_H
#define ANTDB_EXPORT_H

#define ANTDB_EXPORT __attribute__((visibility("default")))

#endif  // ANTDB_EXPORT_H
