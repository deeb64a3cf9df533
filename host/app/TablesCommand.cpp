// tables: the phase-centre tables with index, name, frequency pair,
// description and whether they hold absolute calibrations (and who says
// so: the catalogue, the file, or neither), and which one is current. The
// list comes through the component; the frequencies and where the absolute
// flag comes from, which the component's table entry does not carry, from
// the database library that the component opened.
#include <nlohmann/json.hpp>

#include "antdb/TableInfo.h"
#include "host/app/AntennaTables.h"
#include "host/app/Commands.h"
#include "host/app/FactoryTables.h"
#include "host/app/Output.h"

namespace app {

namespace {

// "yes (antennas.toml)", "no (the ANTEX file's PCV TYPE)", "not stated ...".
std::string AbsoluteText(bool absolute, const std::string& from) {
  if (from == "catalogue") return std::string(YesNo(absolute)) + " (antennas.toml)";
  if (from == "file") return std::string(YesNo(absolute)) + " (the file's PCV TYPE)";
  return "not stated by the file (say so with absolute in antennas.toml)";
}

}  // namespace

void RunTables(ComponentSession& session, const Invocation& invocation, std::ostream& out) {
  NyAntennaFactory& factory = session.Factory();
  const std::vector<ListedTable> tables = ListTables(factory);
  const std::optional<std::string> current = CurrentTableOf(factory);
  nlohmann::json listed = nlohmann::json::array();
  for (const ListedTable& table : tables) {
    antdb::TableInfo info;
    const bool described = antdb::DescribeTable(table.index, &info);
    listed.push_back({{"index", table.index},
                      {"name", table.name},
                      {"frequencies", described ? info.frequencies : std::vector<std::string>()},
                      {"description", table.description},
                      {"absolute", table.flag},
                      {"absolute_from", described && !info.absoluteFrom.empty() ? nlohmann::json(info.absoluteFrom)
                                                                                : nlohmann::json()},
                      {"current", current && *current == table.name}});
  }
  if (invocation.json) {
    PrintJson(out, listed);
    return;
  }
  for (const auto& table : listed) {
    const std::string from = table["absolute_from"].is_string() ? table["absolute_from"].get<std::string>() : "";
    out << (table["current"].get<bool>() ? "* " : "  ") << table["index"].get<int>() << "  "
        << table["name"].get<std::string>() << "  "
        << FrequencyPairText(table["frequencies"].get<std::vector<std::string>>()) << "  absolute calibrations: "
        << AbsoluteText(table["absolute"].get<bool>(), from) << "  " << table["description"].get<std::string>()
        << '\n';
  }
}

}  // namespace app
