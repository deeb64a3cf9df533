// tables: the phase-centre tables with index, name, frequency pair,
// description and whether they hold absolute calibrations (the table
// entry's flag), and which one is current. The list comes through the
// component; the frequencies, which the component's table entry does not
// carry, from the database library that the component opened.
#include <nlohmann/json.hpp>

#include "host/app/Commands.h"
#include "host/app/FactoryTables.h"
#include "host/app/Output.h"
#include "host/app/TableFrequencies.h"

namespace app {

void RunTables(ComponentSession& session, const Invocation& invocation, std::ostream& out) {
  NyAntennaFactory& factory = session.Factory();
  const std::vector<ListedTable> tables = ListTables(factory);
  const std::optional<std::string> current = CurrentTableOf(factory);
  nlohmann::json listed = nlohmann::json::array();
  for (const ListedTable& table : tables) {
    listed.push_back({{"index", table.index},
                      {"name", table.name},
                      {"frequencies", TableFrequencies(table.index)},
                      {"description", table.description},
                      {"flag", table.flag},
                      {"current", current && *current == table.name}});
  }
  if (invocation.json) {
    PrintJson(out, listed);
    return;
  }
  for (const auto& table : listed) {
    out << (table["current"].get<bool>() ? "* " : "  ") << table["index"].get<int>() << "  "
        << table["name"].get<std::string>() << "  "
        << FrequencyPairText(table["frequencies"].get<std::vector<std::string>>()) << "  absolute calibrations: "
        << YesNo(table["flag"].get<bool>()) << "  " << table["description"].get<std::string>() << '\n';
  }
}

}  // namespace app
