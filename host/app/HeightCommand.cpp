// slant and convert: a measured height through one of the antenna's height
// operations. The height is in the user's unit and comes back in the same.
#include <nlohmann/json.hpp>

#include "host/app/AntennaLookup.h"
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

int Convert(NyAntenna& antenna, const Invocation& invocation, double* result) {
  if (invocation.command == "slant") {
    return antenna.SlantToVertical(result, invocation.height, invocation.method);
  }
  if (invocation.methodRecord) {
    return antenna.ConvertMethodHeight(result, invocation.height, invocation.method);
  }
  return antenna.ConvertHeight(result, invocation.height, invocation.method);
}

}  // namespace

void RunHeight(ComponentSession& session, const Invocation& invocation, std::ostream& out) {
  const Held<NyAntenna> antenna = FindAntenna(session.Factory(), invocation);
  double result = 0.0;
  if (Convert(*antenna.Get(), invocation, &result) != 0) {
    throw CommandError(kExitFailed,
                       std::string(OperationName(invocation)) + " failed for antenna \"" +
                           AntennaName(*antenna.Get()) + "\" with height " +
                           Fixed(invocation.height, 4) + " and method " +
                           std::to_string(invocation.method) +
                           ": the method is not one of the antenna's (see `antfac show`) or the "
                           "height does not fit the method's geometry");
  }
  const std::string name = AntennaName(*antenna.Get());
  if (invocation.json) {
    PrintJson(out, {{"antenna", name},
                    {"operation", OperationName(invocation)},
                    {"height", invocation.height},
                    {"method", invocation.method},
                    {"result", result}});
    return;
  }
  out << name << ": " << OperationName(invocation) << '(' << Fixed(invocation.height, 4)
      << ", method " << invocation.method << ") = " << Fixed(result, 4) << '\n';
}

}  // namespace app
