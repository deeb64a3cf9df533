// slant and convert: a measured height through one of the antenna's height
// operations. The height is in the user's unit and comes back in the same.
//
// The method must be named: the antenna's default method may be the
// phase-centre entry, which hands the height back unreduced, so a height
// is never reduced through a method the person did not choose. The result
// names the method and the reduction that was made.
#include <nlohmann/json.hpp>

#include "host/app/AntennaLookup.h"
#include "host/app/AntennaMethods.h"
#include "host/app/AntennaTexts.h"
#include "host/app/CommandError.h"
#include "host/app/Commands.h"
#include "host/app/Output.h"

namespace app {

namespace {

const char* OperationName(const Invocation& invocation) {
  if (invocation.command == "slant") return "SlantToVertical";
  return invocation.methodRecord ? "ConvertMethodHeight" : "ConvertHeight";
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
                               {"operation", OperationName(invocation)},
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
      << MethodLabel(method, entry->title) << " (" << OperationName(invocation) << ")\n";
}

}  // namespace app
