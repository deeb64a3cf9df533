// show ANTENNA: every text kind, the unknown-antenna test, the measurement
// methods, the method ids of the three selectors, and the attributes.
#include <nlohmann/json.hpp>

#include "host/app/AntennaLookup.h"
#include "host/app/AntennaTexts.h"
#include "host/app/Commands.h"
#include "host/app/Output.h"

namespace app {

namespace {

// Labels of GetText's kinds 0..8, in kind order.
constexpr const char* kTextLabels[] = {
    "name",         "long name", "manufacturer", "display name",
    "short code",   "calibration", "remark",     "suffix",
    "long name without suffix"};
constexpr int kTextKindCount = 9;

constexpr int kMethodTitleSize = 256;

nlohmann::json MethodId(NyAntenna& antenna, int selector) {
  int id = 0;
  if (antenna.GetMethodId(selector, &id) != 0) return nullptr;
  return id;
}

nlohmann::json Methods(NyAntenna& antenna) {
  nlohmann::json methods = nlohmann::json::array();
  int count = 0;
  if (antenna.GetMethodCount(&count) != 0) return methods;
  for (int index = 0; index < count; ++index) {
    int id = 0;
    char title[kMethodTitleSize] = {};
    if (antenna.GetMethodAt(index, &id, title, kMethodTitleSize) == 0) {
      methods.push_back({{"index", index}, {"id", id}, {"title", title}});
    } else {
      // Kept in the list: a method that the library does not describe is
      // worth seeing.
      methods.push_back({{"index", index}, {"id", nullptr}, {"title", nullptr}});
    }
  }
  return methods;
}

nlohmann::json Describe(NyAntenna& antenna) {
  nlohmann::json texts = nlohmann::json::array();
  for (int kind = 0; kind < kTextKindCount; ++kind) {
    const auto text = AntennaText(antenna, kind);
    texts.push_back(text ? nlohmann::json(*text) : nlohmann::json(nullptr));
  }
  bool unknown = false;
  antenna.IsUnknown(&unknown);
  int number = 0;
  bool flag = false;
  bool hasVariation = false;
  antenna.HasPhaseVariation(&hasVariation);
  bool hasGrid = false;
  antenna.HasVariationGrid(&hasGrid);
  return {
      {"name", texts[kTextName]},
      {"texts", texts},
      {"unknown", unknown},
      {"methods", Methods(antenna)},
      {"default_method", MethodId(antenna, kSelectDefaultMethod)},
      {"pc_method", MethodId(antenna, kSelectPhaseCenterMethod)},
      {"pc_entry", MethodId(antenna, kSelectPhaseCenterEntry)},
      {"number_attribute",
       antenna.GetNumberAttribute(&number) == 0 ? nlohmann::json(number) : nlohmann::json(nullptr)},
      {"flag_attribute",
       antenna.GetFlagAttribute(&flag) == 0 ? nlohmann::json(flag) : nlohmann::json(nullptr)},
      {"has_phase_variation", hasVariation},
      {"has_variation_grid", hasGrid},
  };
}

std::string NumberOrDash(const nlohmann::json& value) {
  return value.is_number() ? std::to_string(value.get<int>()) : std::string("-");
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
  out << "number attribute: " << NumberOrDash(shown["number_attribute"]) << '\n';
  const auto& flag = shown["flag_attribute"];
  out << "flag attribute: " << (flag.is_boolean() ? YesNo(flag.get<bool>()) : "-") << '\n';
  out << "phase variation data: " << YesNo(shown["has_phase_variation"].get<bool>()) << '\n';
  out << "variation grid: " << YesNo(shown["has_variation_grid"].get<bool>()) << '\n';
}

}  // namespace

void RunShow(ComponentSession& session, const Invocation& invocation, std::ostream& out) {
  const Held<NyAntenna> antenna = FindAntenna(session.Factory(), invocation);
  const nlohmann::json shown = Describe(*antenna.Get());
  if (invocation.json) {
    PrintJson(out, shown);
  } else {
    PrintText(shown, out);
  }
}

}  // namespace app
