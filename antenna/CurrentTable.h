// The module's view of the library's current phase-centre table.
// CurrentTableName is one buffer for the whole module: every check (the
// factory's GetCurrentTable, every antenna's phase-centre request) rewrites
// it, and a pointer to it shows the latest name. It lives with the antennas,
// the lowest of its readers.
#ifndef ANTFAC_ANTENNA_CURRENTTABLE_H
#define ANTFAC_ANTENNA_CURRENTTABLE_H

#include "binding/PcvOperations.h"
#include "pcvlib/PcvRecords.h"

extern char CurrentTableName[kCurrentTableNameSize];

// Has the library write the current table's name into CurrentTableName.
// Returns CurrentTableName's address, or null when the library call fails.
// Inline: every phase-centre request makes this check.
inline const char* QueryCurrentTable() {
  if (pcvlib::CallPcvGetCurrentTable(CurrentTableName) != 0) return nullptr;
  // The library writes at most 20 bytes and a NUL; the buffer's last byte
  // stays a NUL whatever it wrote, so a reader of the name stops inside it.
  CurrentTableName[kCurrentTableNameSize - 1] = '\0';
  return CurrentTableName;
}

#endif  // ANTFAC_ANTENNA_CURRENTTABLE_H
