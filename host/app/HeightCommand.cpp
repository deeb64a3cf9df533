// slant and convert: a measured height through one of the antenna's height
// operations. The height is in the user's unit and comes back in the same.
//
// The method must be named: the antenna's default method may be the
// phase-centre entry, which hands the height back unreduced, so a height
// is never reduced through a method the person did not choose. The result
// names the method and the reduction that was made.
//
// A slant is reduced only through a slant method (one with a horizontal
// radius in the database): through a vertical method the reduction would
// hand the slant back as a vertical height. slant refuses such a method,
// naming the antenna's slant methods or, when it has none, the catalogue
// keys that give it one.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "antdb/MeasurementMethods.h"

#include "host/app/AntennaLookup.h"
#include "host/app/AntennaMethods.h"
#include "host/app/AntennaTexts.h"
#include "host/app/CommandError.h"
#include "host/app/Commands.h"
#include "host/app/Output.h"

namespace app {

namespace {

// What the command does, in a surveyor's words.
const char* OperationName(const Invocation& invocation) {
  if (invocation.command == "slant") return "slant reduction";
  return invocation.methodRecord ? "height conversion by the method's own geometry" : "height conversion";
}

// Refuses a slant through the vertical method `id`, naming the antenna's
// slant methods or, when it has none, the catalogue keys that give it one.
[[noreturn]] void FailVerticalMethod(const std::string& name, int id, const std::vector<MethodEntry>& methods,
                                     const std::vector<antdb::MeasurementMethod>& geometry) {
  std::string slants;
  std::string verticals;
  for (const antdb::MeasurementMethod& method : geometry) {
    std::string& list = method.horizontalRadius > 0.0 ? slants : verticals;
    list += (list.empty() ? "" : ", ") + MethodLabel(method.id, method.title);
  }
  if (slants.empty()) {
    throw CommandError(kExitFailed,
                       "antenna \"" + name + "\" has only vertical methods (" + verticals +
                           "), so a slant cannot be reduced; add its slant geometry to antennas.toml: an "
                           "[[antenna.method]] under its [[antenna]] entry with id, title, horizontal-radius "
                           "(half the diameter where the slant is measured), vertical-offset (of that point "
                           "above the ARP) and slant-offset, in metres; or measure a vertical height and use "
                           "`antfac convert`");
  }
  const std::optional<MethodEntry> entry = FindMethod(methods, id);
  throw CommandError(kExitFailed, "method " + MethodLabel(id, entry ? entry->title : std::nullopt) +
                                      " of antenna \"" + name + "\" is a vertical method: a slant cannot be "
                                      "reduced through it; its slant methods: " + slants +
                                      " (for a vertical height, use `antfac convert`)");
}

int Convert(NyAntenna& antenna, const Invocation& invocation, int method, double* result) {
  if (invocation.command == "slant") return antenna.SlantToVertical(result, invocation.height, method);
  if (invocation.methodRecord) return antenna.ConvertMethodHeight(result, invocation.height, method);
  return antenna.ConvertHeight(result, invocation.height, method);
}

// What the result is, by operation and method.
std::string Reduction(const Invocation& invocation, int method) {
  // The phase-centre entry: SlantToVertical takes off the vertical offset of
  // the method that the phase centre refers to; the conversions hand the
  // height back as it is.
  if (invocation.command == "slant") {
    return method == kPhaseCenterMethodId ? "height less the vertical offset of the phase-centre method"
                                          : "vertical height";
  }
  return method == kPhaseCenterMethodId ? "unreduced height" : "vertical height of the antenna reference point";
}

// The method the operation will use: the one asked for, with -1 resolved to
// the antenna's default method.
int ChosenMethod(NyAntenna& antenna, int asked) {
  if (asked != kDefaultMethodId) return asked;
  int id = 0;
  return antenna.GetMethodId(kSelectDefaultMethod, &id) == 0 ? id : asked;
}

[[noreturn]] void FailWithoutMethod(const Invocation& invocation, const std::string& name,
                                    const std::vector<MethodEntry>& methods) {
  throw CommandError(kExitUsage,
                     invocation.command + " needs --method ID: antenna \"" + name + "\" has " +
                         MethodListText(methods) +
                         "; the phase-centre entry returns the height unreduced and is used only "
                         "when asked for with --method 255");
}

}  // namespace

void RunHeight(ComponentSession& session, const Invocation& invocation, std::ostream& out) {
  const FoundAntenna found = FindAntenna(session.Factory(), invocation);
  NyAntenna& antenna = *found.antenna.Get();
  const std::string name = AntennaName(antenna);
  const std::vector<MethodEntry> methods = ListMethods(antenna);
  if (!invocation.method) FailWithoutMethod(invocation, name, methods);
  const int method = ChosenMethod(antenna, *invocation.method);
  const std::string failed = std::string(OperationName(invocation)) + " failed for antenna \"" + name +
                             "\" with height " + Fixed(invocation.height, 4) + " and method " +
                             std::to_string(method);
  const std::optional<MethodEntry> entry = FindMethod(methods, method);
  if (!entry) {
    throw CommandError(kExitFailed, failed + ": the antenna has no method " + std::to_string(method) +
                                        "; its methods are " + MethodListText(methods));
  }
  if (invocation.command == "slant" && method != kPhaseCenterMethodId) {
    std::vector<antdb::MeasurementMethod> geometry;
    if (antdb::FindMeasurementMethods(name.c_str(), &geometry)) {
      const auto own = std::find_if(geometry.begin(), geometry.end(),
                                    [method](const antdb::MeasurementMethod& m) { return m.id == method; });
      if (own != geometry.end() && own->horizontalRadius <= 0.0) FailVerticalMethod(name, method, methods, geometry);
    }
  }
  double result = 0.0;
  if (Convert(antenna, invocation, method, &result) != 0) {
    const std::string why =
        method == kPhaseCenterMethodId
            ? "the method that the antenna's phase centre refers to could not be read"
            : invocation.command == "slant"
                  ? "the slant is shorter than the antenna's radius in method " +
                        MethodLabel(method, entry->title)
                  : "the height does not fit the geometry of method " + MethodLabel(method, entry->title) +
                        " (a slant shorter than the antenna's radius)";
    throw CommandError(kExitFailed, failed + ": " + why);
  }
  if (invocation.json) {
    nlohmann::json document = {{"antenna", name},
                               {"height", invocation.height},
                               {"method", method},
                               {"method_title", entry->title ? nlohmann::json(*entry->title) : nlohmann::json()},
                               {"reduction", Reduction(invocation, method)},
                               {"result", result}};
    if (found.radomeFallback) document["radome_fallback"] = true;
    PrintJson(out, document);
    return;
  }
  out << name << ": " << Reduction(invocation, method) << ' ' << Fixed(result, 4) << " from "
      << (invocation.command == "slant" ? "slant " : "") << Fixed(invocation.height, 4) << ", method "
      << MethodLabel(method, entry->title) << '\n';
}

}  // namespace app
