// show ANTENNA: every text of the antenna under its meaning, whether it is
// the unknown antenna, its measurement methods (each with its id, title and
// whether it is a slant or a vertical method), its default and phase-centre
// methods, its attributes, and what a surveyor checks of its calibration in
// the table chosen for it: the calibration, each frequency's phase-centre
// offset (by its code) and the grid's range and step; when no table may be
// taken, why, and the tables that hold it.
#include <nlohmann/json.hpp>

#include "antdb/MeasurementMethods.h"
#include "antdb/PhaseModel.h"
#include "host/app/AntennaLookup.h"
#include "host/app/AntennaMethods.h"
#include "host/app/AntennaTables.h"
#include "host/app/AntennaTexts.h"
#include "host/app/CommandError.h"
#include "host/app/Commands.h"
#include "host/app/FactoryTables.h"
#include "host/app/ModelFrequencies.h"
#include "host/app/Output.h"

namespace app {

namespace {

// The texts the antenna has, in the order they are shown: GetText's kind,
// the label a person reads and the JSON key.
struct TextField {
  int kind;
  const char* label;
  const char* key;
};
constexpr TextField kTextFields[] = {
    {kTextName, "name", "name"},
    {kTextLongName, "long name", "long_name"},
    {kTextManufacturer, "manufacturer", "manufacturer"},
    {kTextDisplayName, "display name", "display_name"},
    {kTextShortCode, "short code", "short_code"},
    {kTextCalibration, "calibration", "calibration"},
    {kTextRemark, "remark", "remark"},
    {kTextSuffix, "radome (name suffix)", "suffix"},
    {kTextLongNameBare, "long name without radome", "long_name_without_suffix"},
};

// A non-zero result from GetMethodId becomes JSON null, which keeps "no id" apart from an id of 0.
nlohmann::json MethodId(NyAntenna& antenna, int selector) {
  int id = 0;
  if (antenna.GetMethodId(selector, &id) != 0) return nullptr;
  return id;
}

// "slant", "vertical" or "phase-centre entry": what a method measures, from
// its geometry in the database (a horizontal radius makes it a slant).
nlohmann::json MethodKind(const std::optional<int>& id, const std::vector<antdb::MeasurementMethod>& geometry) {
  if (!id) return nullptr;
  if (*id == kPhaseCenterMethodId) return "phase-centre entry";
  for (const antdb::MeasurementMethod& method : geometry) {
    if (method.id == *id) return method.horizontalRadius > 0.0 ? "slant" : "vertical";
  }
  return nullptr;
}

nlohmann::json Methods(NyAntenna& antenna, const std::string& name) {
  std::vector<antdb::MeasurementMethod> geometry;
  antdb::FindMeasurementMethods(name.c_str(), &geometry);
  nlohmann::json methods = nlohmann::json::array();
  for (const MethodEntry& method : ListMethods(antenna)) {
    methods.push_back({{"id", method.id ? nlohmann::json(*method.id) : nlohmann::json()},
                       {"title", method.title ? nlohmann::json(*method.title) : nlohmann::json()},
                       {"kind", MethodKind(method.id, geometry)}});
  }
  return methods;
}

// The model's frequencies, each with its code and its offset (mm).
nlohmann::json Frequencies(const antdb::PhaseModel& model) {
  nlohmann::json frequencies = nlohmann::json::array();
  for (const antdb::FrequencyModel* f : ModelFrequencies(model)) frequencies.push_back(FrequencyOffsetJson(*f));
  return frequencies;
}

// The calibration in the table chosen for the antenna, or why there is none
// and the tables that hold it.
nlohmann::json TableModel(ComponentSession& session, NyAntenna& antenna, const std::string& name,
                          const Invocation& invocation) {
  NyAntennaFactory& factory = session.Factory();
  try {
    const ChosenModel chosen = ChooseModel(factory, antenna, invocation);
    const antdb::PhaseModel& model = chosen.model;
    nlohmann::json table = {{"name", model.table}, {"holds_antenna", true}};
    const auto calibration = AntennaText(antenna, kTextCalibration);
    table["calibration"] = calibration ? nlohmann::json(*calibration) : nlohmann::json();
    table["frequencies"] = Frequencies(model);
    table["elevation"] = {{"from", model.elevStart}, {"to", model.elevEnd}, {"step", model.elevStep}};
    table["azimuth"] = model.azimuthStep > 0
                           ? nlohmann::json{{"from", 0}, {"to", 360}, {"step", model.azimuthStep}}
                           : nlohmann::json();
    return table;
  } catch (const CommandError& error) {
    const auto current = CurrentTableOf(factory);
    nlohmann::json table = {{"name", current ? nlohmann::json(*current) : nlohmann::json()},
                            {"holds_antenna", false},
                            {"why", error.what()}};
    nlohmann::json holding = nlohmann::json::array();
    for (const ListedTable& other : TablesHolding(factory, name, invocation.frequencies)) {
      holding.push_back(other.name);
    }
    table["tables_holding_antenna"] = holding;
    return table;
  }
}

nlohmann::json Describe(ComponentSession& session, NyAntenna& antenna, const Invocation& invocation) {
  const std::string name = AntennaName(antenna);
  // First: it chooses the table that the calibration text describes.
  const nlohmann::json table = TableModel(session, antenna, name, invocation);
  nlohmann::json shown = nlohmann::json::object();
  for (const TextField& field : kTextFields) {
    const auto text = AntennaText(antenna, field.kind);
    shown[field.key] = text ? nlohmann::json(*text) : nlohmann::json(nullptr);
  }
  bool unknown = false;
  antenna.IsUnknown(&unknown);
  int number = 0;
  bool external = false;
  bool hasVariation = false;
  antenna.HasPhaseVariation(&hasVariation);
  bool hasGrid = false;
  antenna.HasVariationGrid(&hasGrid);
  shown["unknown"] = unknown;
  shown["methods"] = Methods(antenna, name);
  shown["default_method"] = MethodId(antenna, kSelectDefaultMethod);
  shown["phase_centre_method"] = MethodId(antenna, kSelectPhaseCenterMethod);
  shown["antenna_number"] = antenna.GetNumberAttribute(&number) == 0 ? nlohmann::json(number) : nlohmann::json();
  shown["external"] = antenna.GetFlagAttribute(&external) == 0 ? nlohmann::json(external) : nlohmann::json();
  shown["phase_variation_data"] = hasVariation;
  shown["variation_grid"] = hasGrid;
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

void PrintTable(const nlohmann::json& table, std::ostream& out) {
  out << "phase-centre table: " << TextOrDash(table["name"]) << '\n';
  if (!table["holds_antenna"].get<bool>()) {
    out << "  no calibration of this antenna: " << table["why"].get<std::string>() << '\n';
    return;
  }
  out << "  calibration: " << TextOrDash(table["calibration"]) << '\n';
  for (const auto& frequency : table["frequencies"]) {
    out << "  " << frequency["code"].get<std::string>() << ": offset north "
        << Millimetres(frequency["offset_north_mm"]) << " east " << Millimetres(frequency["offset_east_mm"])
        << " up " << Millimetres(frequency["offset_up_mm"]) << " mm\n";
  }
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

// `0 "Vertical to ARP"`: a method id with its title from the method list.
std::string MethodText(const nlohmann::json& shown, const nlohmann::json& id) {
  if (!id.is_number()) return "-";
  for (const auto& method : shown["methods"]) {
    if (method["id"] == id && method["title"].is_string()) {
      return std::to_string(id.get<int>()) + " \"" + method["title"].get<std::string>() + "\"";
    }
  }
  return std::to_string(id.get<int>());
}

void PrintText(const nlohmann::json& shown, std::ostream& out) {
  for (const TextField& field : kTextFields) out << field.label << ": " << TextOrDash(shown[field.key]) << '\n';
  out << "unknown antenna: " << YesNo(shown["unknown"].get<bool>()) << '\n';
  out << "measurement methods (id, title, kind):\n";
  for (const auto& method : shown["methods"]) {
    out << "  " << NumberOrDash(method["id"]) << "  " << TextOrDash(method["title"]);
    if (method["kind"].is_string()) out << " (" << method["kind"].get<std::string>() << ")";
    out << '\n';
  }
  out << "default method: " << MethodText(shown, shown["default_method"]) << '\n';
  out << "phase-centre method: " << MethodText(shown, shown["phase_centre_method"]) << '\n';
  out << "antenna number: " << NumberOrDash(shown["antenna_number"]) << '\n';
  const auto& external = shown["external"];
  out << "external antenna: " << (external.is_boolean() ? YesNo(external.get<bool>()) : "-") << '\n';
  out << "phase-centre variation data: " << YesNo(shown["phase_variation_data"].get<bool>()) << '\n';
  out << "variation grid in the current table: " << YesNo(shown["variation_grid"].get<bool>()) << '\n';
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
