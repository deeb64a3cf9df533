// Which phase-centre table holds an antenna's calibration, and the model a
// command works on. A table holds the antenna when its file calibrates the
// antenna for the frequencies asked for (--frequencies), or, without them,
// for the first frequency of the table's own pair (as the component needs).
// The current table is kept when it holds the antenna; otherwise, unless
// --table pins a table, the first table in list order that holds it is made
// current through the factory, and a warning says which.
#ifndef ANTFAC_HOST_APP_ANTENNATABLES_H
#define ANTFAC_HOST_APP_ANTENNATABLES_H

#include <string>
#include <vector>

#include "antdb/PhaseModel.h"
#include "antfac/NyAntennaFactory.h"
#include "host/app/FactoryTables.h"
#include "host/app/Invocation.h"

namespace app {

// The model a command works on, from the table that it was chosen from (the
// current table when the choice returns).
struct ChosenModel {
  antdb::PhaseModel model;  // its table's name and its frequencies' codes inside
  int tableIndex = 0;
  // The frequencies that outputs name, first then second: those asked for,
  // else the table's own pair. A code the model lacks is shown as absent.
  std::vector<std::string> codes;
  // The model is of the table's own pair, whose corrections the component
  // gives itself.
  bool tablesOwnPair = true;
};

// The tables, in list order, that hold the antenna named `name` for `codes`
// (empty: each table's own pair).
std::vector<ListedTable> TablesHolding(NyAntennaFactory& factory, const std::string& name,
                                       const std::vector<std::string>& codes);

// Chooses the table as the header says and builds the model. Throws
// CommandError(kExitFailed) when no table that may be taken holds the
// antenna (naming the tables that do, or the frequencies its calibration
// has), or when its values are malformed.
ChosenModel ChooseModel(NyAntennaFactory& factory, NyAntenna& antenna, const Invocation& invocation);

// `"ALPHA", "BETA"`: the tables' names, quoted.
std::string TableNames(const std::vector<ListedTable>& tables);

// The codes joined by "/" ("G01/G02"), or "-" when there are none.
std::string FrequencyPairText(const std::vector<std::string>& codes);

}  // namespace app

#endif  // ANTFAC_HOST_APP_ANTENNATABLES_H
