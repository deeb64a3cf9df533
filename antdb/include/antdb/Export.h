// ANTDB_EXPORT marks the library's own C++ API for export from libpcvlib.so
// (PCVLIB32.dll); everything else in the library stays hidden.
#ifndef ANTDB_EXPORT_H
#define ANTDB_EXPORT_H

// On Windows the library's module-definition file exports its sixteen
// operations at their ordinals, and this marks the C++ API beside them.
#ifdef _WIN32
#define ANTDB_EXPORT __declspec(dllexport)
#else
#define ANTDB_EXPORT __attribute__((visibility("default")))
#endif

#endif  // ANTDB_EXPORT_H
