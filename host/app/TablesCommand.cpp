// tables: the phase-centre tables with index, name, frequency pair,
// description and whether they hold absolute calibrations (the table
// entry's flag), and which one is current. The list comes through the
// component; the frequencies, which the component's table entry does not
// carry, from the database library that the component opened.
#include <nlohmann/json.hpp>

#include "antdb/TableInfo.h"
#include "host/app/Commands.h"
#include "host/app/FactoryTables.h"
#include "host/app/Output.h"

namespace app {

namespace {

// The frequency codes of the table at `index` of the open database, empty
// when the library does not describe it (then the text shows "-").
std::vector<std::string> FrequenciesOf(int index) {
  antdb::TableInfo info;
  return antdb::DescribeTable(index, &info) ? info.frequencies : std::vector<std::string>();
}

std::string PairText(const std::vector<std::string>& codes) {
  std::string text;
  for (const std::string& code : codes) text += (text.empty() ? "" : "/") + code;
  return text.empty() ? "-" : text;
}

}  // namespace

void RunTables(ComponentSession& session, const Invocation& invocation, std::ostream& out) {
  NyAntennaFactory& factory = session.Factory();
  const std::vector<ListedTable> tables = ListTables(factory);
  const std::optional<std::string> current = CurrentTableOf(factory);
  nlohmann::json listed = nlohmann::json::array();
  for (const ListedTable& table : tables) {
    listed.push_back({{"index", table.index},
                      {"name", table.name},
                      {"frequencies", FrequenciesOf(table.index)},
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
        << PairText(table["frequencies"].get<std::vector<std::string>>()) << "  absolute calibrations: "
        << YesNo(table["flag"].get<bool>()) << "  " << table["description"].get<std::string>() << '\n';
  }
}

}  // namespace app
