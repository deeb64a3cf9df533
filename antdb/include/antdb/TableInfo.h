// The phase-centre tables of the open database as the catalogue (or, without
// one, the table file) describes them. Values owned by the caller; one caller
// at a time.
#ifndef ANTDB_TABLEINFO_H
#define ANTDB_TABLEINFO_H

#include <string>
#include <vector>

#include "antdb/Export.h"

namespace antdb {

struct TableInfo {
  int index = 0;             // the value PcvSelectTable takes
  std::string name;          // at most 20 bytes, unique in the database
  std::string description;   // at most 83 bytes
  bool absolute = false;     // the PhaseTableEntry flag: absolute calibrations
  // Who says whether the calibrations are absolute: "catalogue" (its
  // `absolute`), "file" (ANTEX PCV TYPE / REFANT), or empty when neither
  // does (an NGS file without a catalogue entry; `absolute` is then false).
  std::string absoluteFrom;
  std::string file;          // path of the table file
  std::string format;        // "ANTEX 1.4", "NGS ant_info.003", ...
  // The frequency codes whose corrections the table gives, first then
  // second ("G01", "G02"); one code for a table of one frequency.
  std::vector<std::string> frequencies;
  int antennaCount = 0;      // receiver type means with the first frequency
  bool current = false;      // the current table
};

// Number of tables of the open database; 0 when none is open.
ANTDB_EXPORT int TableCount();

// Fills `info` for table `index` (0-based, list order). Returns false (info
// untouched) for an index outside 0..TableCount()-1.
// REQUIRES: info is not null.
ANTDB_EXPORT bool DescribeTable(int index, TableInfo* info);

}  // namespace antdb

#endif  // ANTDB_TABLEINFO_H
