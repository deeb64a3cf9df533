#include "host/app/FactoryTables.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "host/app/CommandError.h"

namespace app {

namespace {

// Large enough for every table name and description the factory hands out
// (a table entry holds at most 83 bytes of either).
constexpr int kTableTextSize = 128;

std::optional<int> ParseIndex(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < 0 || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

std::vector<ListedTable> ListTables(NyAntennaFactory& factory) {
  int count = 0;
  factory.GetTableCount(&count);
  std::vector<ListedTable> tables;
  for (int index = 0; index < count; ++index) {
    bool flag = false;
    char name[kTableTextSize] = {};
    char description[kTableTextSize] = {};
    if (factory.GetTable(index, &flag, name, kTableTextSize, description, kTableTextSize) != 0) {
      continue;
    }
    tables.push_back(ListedTable{index, name, description, flag});
  }
  return tables;
}

std::optional<std::string> CurrentTableOf(NyAntennaFactory& factory) {
  const char* name = nullptr;
  if (factory.GetCurrentTable(&name) != 0 || name == nullptr) return std::nullopt;
  return std::string(name);
}

void SelectTable(NyAntennaFactory& factory, const std::string& nameOrIndex) {
  std::optional<int> index;
  for (const ListedTable& table : ListTables(factory)) {
    if (table.name == nameOrIndex) {
      index = table.index;
      break;
    }
  }
  if (!index) index = ParseIndex(nameOrIndex);
  if (!index) {
    throw CommandError(kExitFailed, "no phase-centre table is named \"" + nameOrIndex +
                                        "\"; run `antfac tables` for the names and indices");
  }
  if (factory.SelectTable(*index) != 0) {
    throw CommandError(kExitFailed, "the component could not select phase-centre table " +
                                        std::to_string(*index) + " (SelectTable returned -1); " +
                                        "run `antfac tables` for the valid indices");
  }
}

}  // namespace app
