/*
 * Reads the factory's table list and turns a name, an index or the start of a name into the
 * factory's current table. Selecting by text takes a fresh list on each call, settles on one index
 * and hands it to the same function that selects by index, so a refusal by the factory gives one
 * message. Nothing is cached here: the current table is state of the factory.
 */
#include "host/app/FactoryTables.h"

#include <cctype>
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
  // Text left after the digits, as in "12a", is refused, and so is a value that fits long but not
  // int.
  if (errno != 0 || *end != '\0' || value < 0 || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// Whether `name` starts with `prefix`, ignoring ASCII case.
bool StartsFolded(const std::string& name, const std::string& prefix) {
  if (prefix.size() > name.size()) return false;
  for (std::string::size_type i = 0; i < prefix.size(); ++i) {
    // tolower needs a value in unsigned char's range, and a plain char above 127 may be negative.
    if (std::tolower(static_cast<unsigned char>(name[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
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
    // A skipped table leaves a gap: if 1 of 0 to 2 is refused, the entry for 2 sits at position 1.
    // Callers must use the stored index, not the position.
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
  const std::vector<ListedTable> tables = ListTables(factory);
  std::optional<int> index;
  for (const ListedTable& table : tables) {
    if (table.name == nameOrIndex) {
      index = table.index;
      break;
    }
  }
  // The number is not checked against the list; an index the factory lacks is left for its
  // SelectTable to refuse.
  if (!index) index = ParseIndex(nameOrIndex);
  // Empty text would match the start of every name.
  if (!index && !nameOrIndex.empty()) {
    std::vector<const ListedTable*> starting;
    for (const ListedTable& table : tables) {
      if (StartsFolded(table.name, nameOrIndex)) starting.push_back(&table);
    }
    if (starting.size() > 1) {
      std::string names;
      for (const ListedTable* table : starting) names += (names.empty() ? "\"" : ", \"") + table->name + "\"";
      throw CommandError(kExitFailed, "--table \"" + nameOrIndex + "\" is the start of several tables' "
                                      "names (" + names + "); give more of the name");
    }
    if (starting.size() == 1) index = starting.front()->index;
  }
  if (!index) {
    throw CommandError(kExitFailed, "no phase-centre table is named \"" + nameOrIndex +
                                        "\"; run `antfac tables` for the names and indices");
  }
  SelectTableAt(factory, *index);
}

void SelectTableAt(NyAntennaFactory& factory, int index) {
  if (factory.SelectTable(index) != 0) {
    throw CommandError(kExitFailed, "the component could not make phase-centre table " + std::to_string(index) +
                                        " current; run `antfac tables` for the tables and their indices");
  }
}

}  // namespace app
