// show ANTENNA: every text kind, the unknown-antenna test, the measurement
// methods, the method ids of the three selectors, the attributes under their
// meanings, and what a surveyor checks of the current phase-centre table:
// the calibration, each frequency's phase-centre offset and the grid's range
// and step (or, when the table lacks the antenna, the tables that hold it).
#include <nlohmann/json.hpp>

#include "antdb/PhaseModel.h"
#include "host/app/AntennaLookup.h"
#include "host/app/AntennaMethods.h"
#include "host/app/AntennaTables.h"
#include "host/app/AntennaTexts.h"
#include "host/app/Commands.h"
#include "host/app/FactoryTables.h"
#include "host/app/Output.h"
#include "host/app/TableFrequencies.h"

namespace app {

namespace {

// Labels of GetText's kinds 0..8, in kind order, and the JSON keys under
// which show also gives each text.
constexpr const char* kTextLabels[] = {
    "name",         "long name", "manufacturer", "display name",
    "short code",   "calibration", "remark",     "suffix",
    "long name without suffix"};
// Indexed by kind like kTextLabels, so the two arrays have to keep the same order and length.
constexpr const char* kTextKeys[] = {
    "name",       "long_name",   "manufacturer", "display_name",
    "short_code", "calibration", "remark",       "suffix",
    "long_name_without_suffix"};
// Bounds the loops that index both arrays above; raising it without extending them would read past
// their ends.
constexpr int kTextKindCount = 9;

// A non-zero result from GetMethodId becomes JSON null, which keeps "no id" apart from an id of 0.
nlohmann::json MethodId(NyAntenna& antenna, int selector) {
  int id = 0;
  if (antenna.GetMethodId(selector, &id) != 0) return nullptr;
  return id;
}

nlohmann::json Methods(NyAntenna& antenna) {
  // Starts as an explicit array so that an antenna without methods gives [] and not null.
  nlohmann::json methods = nlohmann::json::array();
  for (const MethodEntry& method : ListMethods(antenna)) {
    methods.push_back({{"index", method.index},
                       {"id", method.id ? nlohmann::json(*method.id) : nlohmann::json()},
                       {"title", method.title ? nlohmann::json(*method.title) : nlohmann::json()}});
  }
  return methods;
}

// The model's frequencies: each with its position in the table's pair, its
// code in the table (`codes`, the table's pair; null when the library gives
// none) and its offset.
nlohmann::json Frequencies(const antdb::PhaseModel& model, const std::vector<std::string>& codes) {
  nlohmann::json frequencies = nlohmann::json::array();
  // The slot is the frequency's position in the table's pair; an absent second frequency leaves
  // its slot null and the loop skips it.
  const antdb::FrequencyModel* present[] = {&model.first, model.hasSecond ? &model.second : nullptr};
  for (int k = 0; k < 2; ++k) {
    if (present[k] == nullptr) continue;
    const size_t position = static_cast<size_t>(k);
    // Numbered from 1 for the reader while `codes` is indexed from 0: k = 1 gives frequency 2 with
    // codes[1], or a null code when `codes` has fewer than two entries.
    frequencies.push_back({{"frequency", k + 1},
                           {"code", position < codes.size() ? nlohmann::json(codes[position]) : nlohmann::json()},
                           {"offset_north_mm", present[k]->offsetNeuMm[0]},
                           {"offset_east_mm", present[k]->offsetNeuMm[1]},
                           {"offset_up_mm", present[k]->offsetNeuMm[2]}});
  }
  return frequencies;
}

// The current table's model of the antenna, or the tables that hold it.
nlohmann::json TableModel(ComponentSession& session, NyAntenna& antenna, const std::string& name,
                          const Invocation& invocation) {
  NyAntennaFactory& factory = session.Factory();
  // Has to come before the current table's name is read, because under --table auto this call
  // chooses the table.
  const bool held = PrepareModelTable(factory, antenna, invocation);
  const auto current = CurrentTableOf(factory);
  nlohmann::json table = {{"name", current ? nlohmann::json(*current) : nlohmann::json()}};
  antdb::PhaseModel model;
  // The library is asked only when the table was prepared; failing either step gives the same
  // answer, the list of tables that do hold the antenna.
  if (!held || !antdb::FindPhaseModel(name.c_str(), &model)) {
    table["holds_antenna"] = false;
    nlohmann::json holding = nlohmann::json::array();
    for (const ListedTable& other : TablesHolding(factory, antenna)) holding.push_back(other.name);
    table["tables_holding_antenna"] = holding;
    // This form has no calibration, frequencies, elevation or azimuth keys, so a reader has to
    // test "holds_antenna" before using them.
    return table;
  }
  table["holds_antenna"] = true;
  const auto calibration = AntennaText(antenna, kTextCalibration);
  table["calibration"] = calibration ? nlohmann::json(*calibration) : nlohmann::json();
  std::vector<std::string> codes;
  // TableFrequencies takes a table's index, but only the current table's name is known here, so
  // the index is found by matching names. Without a match `codes` stays empty and each frequency's
  // code is null.
  for (const ListedTable& listed : ListTables(factory)) {
    if (current && listed.name == *current) codes = TableFrequencies(listed.index);
  }
  table["frequencies"] = Frequencies(model, codes);
  table["elevation"] = {{"from", model.elevStart}, {"to", model.elevEnd}, {"step", model.elevStep}};
  // A step of 0 stands for a model without azimuth dependence and is given as null; a step of 5
  // gives from 0, to 360, step 5.
  table["azimuth"] = model.azimuthStep > 0
                         ? nlohmann::json{{"from", 0}, {"to", 360}, {"step", model.azimuthStep}}
                         : nlohmann::json();
  return table;
}

// Builds the one document behind both outputs: RunShow prints it as JSON or hands it to PrintText,
// which looks values up by these keys. Renaming a key here means changing the text printer too.
nlohmann::json Describe(ComponentSession& session, NyAntenna& antenna, const Invocation& invocation) {
  nlohmann::json texts = nlohmann::json::array();
  for (int kind = 0; kind < kTextKindCount; ++kind) {
    const auto text = AntennaText(antenna, kind);
    // A missing text is stored as null, not skipped, so that a text's position in the array stays
    // its kind number.
    texts.push_back(text ? nlohmann::json(*text) : nlohmann::json(nullptr));
  }
  // First: under --table auto it chooses the table the rest describes.
  const nlohmann::json table = TableModel(session, antenna, AntennaName(antenna), invocation);
  bool unknown = false;
  antenna.IsUnknown(&unknown);
  int number = 0;
  bool external = false;
  bool hasVariation = false;
  antenna.HasPhaseVariation(&hasVariation);
  bool hasGrid = false;
  antenna.HasVariationGrid(&hasGrid);
  // `number` is used only when the call returns 0; otherwise the attribute is null, not the preset
  // 0. The flag attribute below works the same way.
  const nlohmann::json numberAttribute =
      antenna.GetNumberAttribute(&number) == 0 ? nlohmann::json(number) : nlohmann::json(nullptr);
  const nlohmann::json externalAttribute =
      antenna.GetFlagAttribute(&external) == 0 ? nlohmann::json(external) : nlohmann::json(nullptr);
  // The two attributes appear twice, under a neutral key and under their meaning
  // ("antenna_number", "external"); PrintText reads the latter.
  nlohmann::json shown = {
      {"name", texts[kTextName]},
      {"texts", texts},
      {"unknown", unknown},
      {"methods", Methods(antenna)},
      {"default_method", MethodId(antenna, kSelectDefaultMethod)},
      {"pc_method", MethodId(antenna, kSelectPhaseCenterMethod)},
      {"pc_entry", MethodId(antenna, kSelectPhaseCenterEntry)},
      {"number_attribute", numberAttribute},
      {"flag_attribute", externalAttribute},
      {"antenna_number", numberAttribute},
      {"external", externalAttribute},
      {"has_phase_variation", hasVariation},
      {"has_variation_grid", hasGrid},
  };
  // Starts at 1 because the text of kind 0 is already in the object under "name".
  for (int kind = 1; kind < kTextKindCount; ++kind) shown[kTextKeys[kind]] = texts[kind];
  shown["table"] = table;
  return shown;
}

// Null prints as "-", while an id of 0 still prints as "0".
std::string NumberOrDash(const nlohmann::json& value) {
  return value.is_number() ? std::to_string(value.get<int>()) : std::string("-");
}

// The value has to be a number: get<double> throws on null. The offsets that Frequencies writes
// meet this.
std::string Millimetres(const nlohmann::json& value) { return Fixed(value.get<double>(), 2); }

// Reads the object TableModel built. On a const json, operator[] does not add a missing key but
// requires it to exist, so the keys of the full form may be touched only after the "holds_antenna"
// test.
void PrintTable(const nlohmann::json& table, std::ostream& out) {
  out << "phase-centre table: " << TextOrDash(table["name"]) << '\n';
  if (!table["holds_antenna"].get<bool>()) {
    std::string holding;
    for (const auto& name : table["tables_holding_antenna"]) {
      // The separator carries the opening quote: tables A and B become "A", "B", each name in its
      // own quotes.
      holding += (holding.empty() ? "\"" : ", \"") + name.get<std::string>() + "\"";
    }
    out << "  no calibration of this antenna in this table; "
        << (holding.empty() ? std::string("no table holds one") : "held by " + holding + " (use --table)")
        << '\n';
    return;
  }
  out << "  calibration: " << TextOrDash(table["calibration"]) << '\n';
  for (const auto& frequency : table["frequencies"]) {
    // A null code drops the parentheses altogether, giving "frequency 1: offset north ...".
    out << "  frequency " << frequency["frequency"].get<int>()
        << (frequency["code"].is_string() ? " (" + frequency["code"].get<std::string>() + ")" : std::string())
        << ": offset north "
        << Millimetres(frequency["offset_north_mm"]) << " east " << Millimetres(frequency["offset_east_mm"])
        << " up " << Millimetres(frequency["offset_up_mm"]) << " mm\n";
  }
  // The first frequency is present in each model, so a size below 2 means that only the second is
  // missing.
  if (table["frequencies"].size() < 2) out << "  no second frequency\n";
  const auto& elevation = table["elevation"];
  out << "  grid: elevation " << elevation["from"].get<int>() << " to " << elevation["to"].get<int>()
      << " deg in steps of " << elevation["step"].get<int>() << ", ";
  if (table["azimuth"].is_null()) {
    out << "no azimuth dependence\n";
  } else {
    out << "azimuth 0 to 360 deg in steps of " << table["azimuth"]["step"].get<int>() << '\n';
  }
}

void PrintText(const nlohmann::json& shown, std::ostream& out) {
  for (int kind = 0; kind < kTextKindCount; ++kind) {
    out << kind << ' ' << kTextLabels[kind] << ": " << TextOrDash(shown["texts"][kind]) << '\n';
  }
  out << "unknown antenna: " << YesNo(shown["unknown"].get<bool>()) << '\n';
  out << "measurement methods:\n";
  for (const auto& method : shown["methods"]) {
    out << "  " << method["index"].get<int>() << "  id " << NumberOrDash(method["id"]) << "  "
        << TextOrDash(method["title"]) << '\n';
  }
  out << "default method: " << NumberOrDash(shown["default_method"]) << '\n';
  out << "phase-centre method: " << NumberOrDash(shown["pc_method"]) << '\n';
  out << "phase-centre entry: " << NumberOrDash(shown["pc_entry"]) << '\n';
  out << "antenna number: " << NumberOrDash(shown["antenna_number"]) << '\n';
  const auto& external = shown["external"];
  // Three outcomes: yes, no, or "-" when the attribute could not be read and is null.
  out << "external antenna: " << (external.is_boolean() ? YesNo(external.get<bool>()) : "-") << '\n';
  out << "phase variation data: " << YesNo(shown["has_phase_variation"].get<bool>()) << '\n';
  out << "variation grid: " << YesNo(shown["has_variation_grid"].get<bool>()) << '\n';
  PrintTable(shown["table"], out);
}

}  // namespace

void RunShow(ComponentSession& session, const Invocation& invocation, std::ostream& out) {
  const FoundAntenna found = FindAntenna(session.Factory(), invocation);
  // Runs for either output form, and before anything is printed, so an exception while gathering
  // the values leaves no partial output.
  nlohmann::json shown = Describe(session, *found.antenna.Get(), invocation);
  if (found.radomeFallback) shown["radome_fallback"] = true;
  if (invocation.json) {
    PrintJson(out, shown);
  } else {
    PrintText(shown, out);
  }
}

}  // namespace app
