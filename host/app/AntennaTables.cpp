/*
 * Chooses the table that calibrates an antenna and builds the phase model from it. The current
 * table wins when it holds the needed codes; otherwise, unless --table pins it, the first table in
 * list order that does is selected in the factory, with a warning. With no codes asked for, each
 * table is judged by its own first frequency, so the requirement can differ between tables. When
 * no table qualifies, the error tells which tables or codes would serve.
 */
#include "host/app/AntennaTables.h"

#include <algorithm>
#include <optional>

#include "antdb/TableInfo.h"
#include "host/app/AntennaTexts.h"
#include "host/app/CommandError.h"
#include "host/app/Output.h"

namespace app {

namespace {

// The frequency codes of the table at `index` ("G01", "G02"); empty when the
// library does not describe it.
std::vector<std::string> OwnPair(int index) {
  antdb::TableInfo info;
  return antdb::DescribeTable(index, &info) ? info.frequencies : std::vector<std::string>();
}

// What table `index` must calibrate: the codes asked for, else the first of
// its own pair (a model without its second frequency is still a model).
std::vector<std::string> Needed(int index, const std::vector<std::string>& codes) {
  // Codes asked for are all required: G01 and G05 need both. With none asked for, a table whose
  // own pair is G01 and G02 needs G01 alone.
  if (!codes.empty()) return codes;
  std::vector<std::string> pair = OwnPair(index);
  // The size test matters for an empty pair: resize(1) would grow it to one empty code, and Holds
  // would no longer see that nothing is known of the table.
  if (pair.size() > 1) pair.resize(1);
  return pair;
}

bool Holds(int index, const std::string& name, const std::vector<std::string>& codes) {
  const std::vector<std::string> needed = Needed(index, codes);
  // all_of is true for an empty range, so without this a table that is not described would appear
  // to hold every antenna.
  if (needed.empty()) return false;
  const std::vector<std::string> held = antdb::CalibratedFrequencies(name.c_str(), index);
  return std::all_of(needed.begin(), needed.end(), [&](const std::string& code) {
    return std::find(held.begin(), held.end(), code) != held.end();
  });
}

std::string Joined(const std::vector<std::string>& codes) {
  std::string text;
  for (const std::string& code : codes) text += (text.empty() ? "" : " ") + code;
  return text;
}

// Why no table may be taken: what the database holds of the antenna.
std::string NotHeldMessage(NyAntennaFactory& factory, const std::string& name, const ListedTable* current,
                           const Invocation& invocation) {
  const std::vector<std::string>& codes = invocation.frequencies;
  const std::string asked = codes.empty() ? std::string() : " for " + FrequencyPairText(codes);
  std::string message = "antenna \"" + name + "\" has no phase-centre calibration" + asked;
  message += TablePinned(invocation) && current != nullptr
                 ? " in table \"" + current->name + "\" (chosen with --table)"
                 : " in any table of the database";
  // After an unpinned search this comes out empty, because ChooseModel has already put the same
  // test to the listed tables; it finds something when the pin is what stood in the way.
  const std::vector<ListedTable> holding = TablesHolding(factory, name, codes);
  if (!holding.empty()) {
    return message + "; " + (holding.size() == 1 ? "the table that holds it: " : "the tables that hold it: ") +
           TableNames(holding) + " (leave out --table, or choose one)";
  }
  // Reached when no table holds all the codes: the first table with any calibration of the antenna
  // shows what could be asked for instead.
  if (!codes.empty()) {
    for (const ListedTable& table : ListTables(factory)) {
      const std::vector<std::string> held = antdb::CalibratedFrequencies(name.c_str(), table.index);
      if (!held.empty()) {
        return message + "; table \"" + table.name + "\" calibrates it for " + Joined(held);
      }
    }
  }
  return message + " (see `antfac tables`)";
}

}  // namespace

std::vector<ListedTable> TablesHolding(NyAntennaFactory& factory, const std::string& name,
                                       const std::vector<std::string>& codes) {
  std::vector<ListedTable> holding;
  for (const ListedTable& table : ListTables(factory)) {
    if (Holds(table.index, name, codes)) holding.push_back(table);
  }
  return holding;
}

ChosenModel ChooseModel(NyAntennaFactory& factory, NyAntenna& antenna, const Invocation& invocation) {
  const std::string name = AntennaName(antenna);
  // `current` and `chosen` point into this vector, so it must stay unchanged until the function
  // returns.
  const std::vector<ListedTable> tables = ListTables(factory);
  const std::optional<std::string> currentName = CurrentTableOf(factory);
  const ListedTable* current = nullptr;
  for (const ListedTable& table : tables) {
    if (currentName && table.name == *currentName) current = &table;
  }
  // Testing the current table first means that no selection and no warning happen when it already
  // serves.
  const ListedTable* chosen = current != nullptr && Holds(current->index, name, invocation.frequencies) ? current : nullptr;
  if (chosen == nullptr && !TablePinned(invocation)) {
    for (const ListedTable& table : tables) {
      if (Holds(table.index, name, invocation.frequencies)) {
        chosen = &table;
        break;
      }
    }
    if (chosen != nullptr) {
      // The selection must precede the build below, since FindPhaseModel is given no table index.
      // It also remains in force in the factory afterwards.
      SelectTableAt(factory, chosen->index);
      Warn("table \"" + chosen->name + "\" holds antenna \"" + name + "\"" +
           (current != nullptr ? " (the current table \"" + current->name + "\" does not)" : std::string()) +
           "; using it (--table pins another)");
    }
  }
  if (chosen == nullptr) throw CommandError(kExitFailed, NotHeldMessage(factory, name, current, invocation));

  ChosenModel chosenModel;
  chosenModel.tableIndex = chosen->index;
  const std::vector<std::string> pair = OwnPair(chosen->index);
  const std::vector<std::string>& codes = invocation.frequencies;
  // The comparison respects order: for a table with the pair G01, G02, asking for G01 G02 counts
  // as its own pair, but G02 G01 does not.
  chosenModel.tablesOwnPair = codes.empty() || codes == pair;
  chosenModel.codes = codes.empty() ? pair : codes;
  // codes[0] exists in the second branch, because empty codes make tablesOwnPair true. A single
  // code is passed with an empty second one.
  const bool built =
      chosenModel.tablesOwnPair
          ? antdb::FindPhaseModel(name.c_str(), &chosenModel.model)
          : antdb::FindPhaseModelOf(name.c_str(), chosen->index, codes[0].c_str(),
                                    codes.size() > 1 ? codes[1].c_str() : "", &chosenModel.model);
  // The table lists the needed frequencies, yet no model came of them, so this is reported apart
  // from an antenna that is not held.
  if (!built) {
    throw CommandError(kExitFailed, "the calibration of antenna \"" + name + "\" in table \"" + chosen->name +
                                        "\" cannot be read: its values are malformed (run `antfac check-db` "
                                        "for what is wrong with them)");
  }
  return chosenModel;
}

std::string TableNames(const std::vector<ListedTable>& tables) {
  std::string names;
  for (const ListedTable& table : tables) names += (names.empty() ? "\"" : ", \"") + table.name + "\"";
  return names;
}

std::string FrequencyPairText(const std::vector<std::string>& codes) {
  std::string text;
  for (const std::string& code : codes) text += (text.empty() ? "" : "/") + code;
  // No codes give "-", so the text is never blank; G01 and G02 give G01/G02.
  return text.empty() ? "-" : text;
}

}  // namespace app
