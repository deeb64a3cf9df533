// Finding and opening the antenna database, and the two module-wide texts
// that go with it. Both buffers start all zero and are written unguarded.
//
// - PhaseCenterTitle: the title of every antenna's phase-centre method entry;
//   written by every OpenDatabase before the open is tried.
// - DatabasePath: the path of the last successful open (empty after the
//   library's default was opened for a null path).
#ifndef ANTFAC_SHELL_DATABASE_H
#define ANTFAC_SHELL_DATABASE_H

enum : int {
  kPhaseCenterTitleSize = 50,
  kDatabasePathSize = 1024,
};

extern char PhaseCenterTitle[kPhaseCenterTitleSize];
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

// Opens the library's default (with the fallback) unless a database is open.
void EnsureDatabaseOpen();

// True while the library reports an open database.
bool IsDatabaseOpen();

// Reads the first line of the first "AntFac.ini" that opens into `dest`
// (bounded copy, `size` bytes). True when a file was found and read.
bool ReadFallbackPath(char* dest, int size);

#endif  // ANTFAC_SHELL_DATABASE_H
