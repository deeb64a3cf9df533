/*
 * Finds the tables that hold an antenna's model by making each table current and asking the
 * antenna again. The current table is state of the factory shared by everything that uses it, so
 * the search puts the former one back, and only PrepareModelTable changes it for good.
 * NoModelMessage runs the same search to tell the person which tables would do.
 */
#include "host/app/AntennaTables.h"

#include <optional>

#include "host/app/AntennaTexts.h"
#include "host/app/Output.h"

namespace app {

namespace {

bool HoldsModel(NyAntenna& antenna) {
  bool has = false;
  // The answer is about the table that is current at this moment; has stays false if the call does
  // not set it.
  antenna.HasVariationGrid(&has);
  return has;
}

}  // namespace

std::vector<ListedTable> TablesHolding(NyAntennaFactory& factory, NyAntenna& antenna) {
  const std::vector<ListedTable> tables = ListTables(factory);
  const std::optional<std::string> current = CurrentTableOf(factory);
  std::vector<ListedTable> holding;
  std::optional<int> currentIndex;
  for (const ListedTable& table : tables) {
    // The current table is known by name but SelectTable takes an index, so the index is picked up
    // during the walk.
    if (current && table.name == *current) currentIndex = table.index;
    if (factory.SelectTable(table.index) == 0 && HoldsModel(antenna)) holding.push_back(table);
  }
  if (currentIndex) factory.SelectTable(*currentIndex);
  return holding;
}

bool PrepareModelTable(NyAntennaFactory& factory, NyAntenna& antenna, const Invocation& invocation) {
  if (HoldsModel(antenna)) return true;
  if (!invocation.table || *invocation.table != kAutoTable) return false;
  const std::vector<ListedTable> holding = TablesHolding(factory, antenna);
  if (holding.empty()) return false;
  // TablesHolding has put the former table back, so the first match must be selected again before
  // the caller uses the model.
  SelectTableAt(factory, holding.front().index);
  Warn("--table auto: table \"" + holding.front().name + "\" (index " +
       std::to_string(holding.front().index) + ") is the first that holds antenna \"" +
       AntennaName(antenna) + "\"");
  return true;
}

std::string TableNames(const std::vector<ListedTable>& tables) {
  std::string names;
  for (const ListedTable& table : tables) names += (names.empty() ? "\"" : ", \"") + table.name + "\"";
  return names;
}

std::string NoModelMessage(NyAntennaFactory& factory, NyAntenna& antenna) {
  const std::string table = CurrentTableOf(factory).value_or("(none)");
  const std::vector<ListedTable> holding = TablesHolding(factory, antenna);
  const std::string where =
      holding.empty() ? "no table of the database holds it (see `antfac tables`)"
                      : std::string(holding.size() == 1 ? "the table that holds it: " : "the tables that hold it: ") + TableNames(holding) + " (or --table auto)";
  return "antenna \"" + AntennaName(antenna) + "\" has no phase-centre variations in table \"" + table +
         "\"; choose another with --table: " + where;
}

}  // namespace app
