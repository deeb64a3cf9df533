// Finding and opening the antenna database. Every OpenDatabase stores the
// title of the antennas' phase-centre entry (PhaseCenterTitle,
// antenna/PhaseCenterTitle.h) before it tries the open, and keeps the path it
// opened in DatabasePath: the path of the last successful open (empty after
// the library's default was opened for a null path). DatabasePath starts all
// zero and is written unguarded.
#ifndef ANTFAC_SHELL_OPENDATABASE_H
#define ANTFAC_SHELL_OPENDATABASE_H

#include "binding/PcvOperations.h"

enum : int { kDatabasePathSize = 1024 };

extern char DatabasePath[kDatabasePathSize];

// The title used when none is given.
extern const char kDefaultPhaseCenterTitle[];  // "Antenna Phase Center"

// The fallback file's name, looked for in the working directory and then in
// the directory of the host's executable.
extern const char kFallbackFileName[];  // "AntFac.ini"

// Stores the title (null: the default), asks the library to open `path`
// (null: its default) and, when that fails, the path named by the first
// "AntFac.ini" found. True when a database was opened.
bool OpenDatabase(const char* path, const char* title);

// True while the library reports an open database.
inline bool IsDatabaseOpen() { return pcvlib::CallPcvIsOpen() != 0; }

// Opens the library's default (with the fallback) unless a database is open.
// Inline: every lookup begins with it.
inline void EnsureDatabaseOpen() {
  if (!IsDatabaseOpen()) OpenDatabase(nullptr, nullptr);
}

// Reads the first line of the first "AntFac.ini" that opens into `dest`
// (bounded copy, `size` bytes). True when a file was found and read.
bool ReadFallbackPath(char* dest, int size);

#endif  // ANTFAC_SHELL_OPENDATABASE_H
