// Which phase-centre tables hold an antenna's model, as the component sees
// it (SelectTable, then HasVariationGrid), and --table auto: the first table
// in list order that holds it.
#ifndef ANTFAC_HOST_APP_ANTENNATABLES_H
#define ANTFAC_HOST_APP_ANTENNATABLES_H

#include <string>
#include <vector>

#include "antfac/NyAntennaFactory.h"
#include "host/app/FactoryTables.h"
#include "host/app/Invocation.h"

namespace app {

// The tables, in list order, in which `antenna` has phase-centre
// variations. Each table is made current in turn; the table that was
// current before is current again afterwards.
std::vector<ListedTable> TablesHolding(NyAntennaFactory& factory, NyAntenna& antenna);

// Whether the current table holds the antenna's model. Under --table auto,
// when it does not, the first table that does is made current and a warning
// says which.
bool PrepareModelTable(NyAntennaFactory& factory, NyAntenna& antenna, const Invocation& invocation);

// "antenna "X" has no phase-centre variations in table "T"; ..." with the
// tables that hold it, for a command that needs the model.
std::string NoModelMessage(NyAntennaFactory& factory, NyAntenna& antenna);

// `"ALPHA", "BETA"`: the tables' names, quoted.
std::string TableNames(const std::vector<ListedTable>& tables);

}  // namespace app

#endif  // ANTFAC_HOST_APP_ANTENNATABLES_H
