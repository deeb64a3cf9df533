// The rules by which the factory's lookups and iterator requests become
// antennas: the exact lookup by name, the alias lookup with the unknown names
// and its one underscore retry, the lookup of the same antenna with another
// suffix, and the lookups by number and by code. Each makes sure a database
// is open before it reaches the library, and reports every failure as null.
//
// Every antenna returned carries one reference for the caller, who releases
// it. The iterator is the caller's; its Release destroys it. No rule keeps a
// reference or any state between calls.
//
// `namingSystem` is the value the host passed, already mapped
// (MapNamingSystem). A null text is read as the empty text.
// Called from one thread at a time.
#ifndef ANTFAC_FACTORY_LOOKUPRULES_H
#define ANTFAC_FACTORY_LOOKUPRULES_H

#include "antenna/CAntenna.h"
#include "antenna/CAntIter.h"

namespace lookup {

// What every rule calls before it reaches the library: the shell's
// EnsureDatabaseOpen. Opening is the shell's, since start-up and on-demand
// opens are one OpenDatabase that alone writes the title and the path; the
// module hands it to the rules while its static objects are constructed
// (shell/ModuleState.cpp), before any rule can run.
using EnsureDatabaseOpenFunction = void (*)();
void SetEnsureDatabaseOpen(EnsureDatabaseOpenFunction ensureDatabaseOpen);

// The antenna whose database name is `name` cut to 40 bytes and trimmed.
CAntenna* FindByName(const char* name, int namingSystem);

// Resolves `name` (its first 20 bytes, trimmed) as an alias; unknown names go
// to "Unknown Ext". When the library knows no such alias, retries once with
// underscores read as blanks. The caller's text is never changed.
CAntenna* FindByAlias(const char* name, int namingSystem);

// The antenna that `name` means, but with `suffix` in place of its own
// suffix. On every path that does not return the first antenna found, its
// reference has been given back.
CAntenna* FindByNameAndSuffix(const char* name, const char* suffix, int namingSystem);

// A live antenna from the cache whatever the naming system; otherwise the
// library's name for `number`, looked up by name.
CAntenna* FindByNumber(int number, int namingSystem);

// Shortens `code` in place to its first two bytes when it is longer, then
// finds the antenna of the library's number for it.
CAntenna* FindByCode(char* code, int namingSystem);

// A new iterator over the naming system; null only when no memory can be had
// for it. An exception from its construction passes on, its memory freed.
CAntIter* CreateIterator(int namingSystem);

}  // namespace lookup

#endif  // ANTFAC_FACTORY_LOOKUPRULES_H
