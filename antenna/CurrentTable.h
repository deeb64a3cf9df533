// The module's view of the library's current phase-centre table.
// CurrentTableName is one buffer for the whole module: every check (the
// factory's GetCurrentTable, every antenna's phase-centre request) rewrites
// it, and a pointer to it shows the latest name. It lives with the antennas,
// the lowest of its readers.
#ifndef ANTFAC_ANTENNA_CURRENTTABLE_H
#define ANTFAC_ANTENNA_CURRENTTABLE_H

#include "pcvlib/PcvRecords.h"

extern char CurrentTableName[kCurrentTableNameSize];

// Has the library write the current table's name into CurrentTableName.
// Returns CurrentTableName's address, or null when the library call fails.
const char* QueryCurrentTable();

#endif  // ANTFAC_ANTENNA_CURRENTTABLE_H
