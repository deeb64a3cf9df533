// The factory's phase-centre tables as the program lists and selects them,
// through the factory's table operations (GetTableCount, GetTable,
// GetCurrentTable, SelectTable).
#ifndef ANTFAC_HOST_APP_FACTORYTABLES_H
#define ANTFAC_HOST_APP_FACTORYTABLES_H

#include <optional>
#include <string>
#include <vector>

#include "antfac/NyAntennaFactory.h"

namespace app {

// One entry of the factory's table list.
struct ListedTable {
  int index = 0;  // position in the factory's list; what SelectTable takes
  std::string name;
  std::string description;
  bool flag = false;
};

// Every table, in list order (GetTableCount, then GetTable for each index).
// A table that GetTable refuses is left out.
std::vector<ListedTable> ListTables(NyAntennaFactory& factory);

// The name of the factory's current table (GetCurrentTable), or nothing when
// it fails.
std::optional<std::string> CurrentTableOf(NyAntennaFactory& factory);

// Makes the table that `nameOrIndex` names current. A table whose name equals
// the text exactly wins; otherwise a whole decimal number is taken as an
// index, so that a table named "2" can still be selected by name; otherwise
// the text may be the start of one table's name (ignoring case).
// Throws CommandError(kExitFailed) when no table matches, when the text
// starts several names, or when SelectTable fails.
void SelectTable(NyAntennaFactory& factory, const std::string& nameOrIndex);

// Makes table `index` current. Throws CommandError(kExitFailed) when
// SelectTable fails.
void SelectTableAt(NyAntennaFactory& factory, int index);

}  // namespace app

#endif  // ANTFAC_HOST_APP_FACTORYTABLES_H
