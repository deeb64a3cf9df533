#include "host/app/AntennaLookup.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "host/app/CommandError.h"

namespace app {

namespace {

const char* LookupLabel(LookupKind kind) {
  switch (kind) {
    case LookupKind::kName: return "name";
    case LookupKind::kNumber: return "number";
    case LookupKind::kCode: return "code";
    case LookupKind::kAlias: break;
  }
  return "alias";
}

int ParseAntennaNumber(const std::string& text) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) {
    throw CommandError(kExitUsage, "--by number needs a whole antenna number, not \"" + text + "\"");
  }
  return static_cast<int>(value);
}

NyAntenna* Lookup(NyAntennaFactory& factory, const Invocation& invocation) {
  const std::string& argument = invocation.antenna;
  const int system = invocation.namingSystem;
  if (invocation.suffix) {
    return factory.FindByNameAndSuffix(argument.c_str(), invocation.suffix->c_str(), system);
  }
  switch (invocation.lookup) {
    case LookupKind::kName: return factory.FindByName(argument.c_str(), system);
    case LookupKind::kNumber: return factory.FindByNumber(ParseAntennaNumber(argument), system);
    case LookupKind::kCode: {
      // FindByCode may shorten the code in place: hand it a copy.
      std::vector<char> code(argument.begin(), argument.end());
      code.push_back('\0');
      return factory.FindByCode(code.data(), system);
    }
    case LookupKind::kAlias: break;
  }
  return factory.FindByAlias(argument.c_str(), system);
}

}  // namespace

Held<NyAntenna> FindAntenna(NyAntennaFactory& factory, const Invocation& invocation) {
  Held<NyAntenna> antenna(Lookup(factory, invocation));
  if (!antenna) {
    std::string how = invocation.suffix ? "alias with suffix \"" + *invocation.suffix + "\""
                                        : std::string(LookupLabel(invocation.lookup));
    throw CommandError(kExitFailed, "no antenna \"" + invocation.antenna + "\" found by " + how +
                                        " in naming system " +
                                        NamingSystemLabel(invocation.namingSystem) +
                                        "; run `antfac list` for the names, or try another "
                                        "--by or --system");
  }
  return antenna;
}

Held<NyAntenna> FindRinexAntenna(NyAntennaFactory& factory, const std::string& antennaType) {
  Held<NyAntenna> antenna(factory.FindByAlias(antennaType.c_str(), kNamingRinex));
  if (!antenna) {
    throw CommandError(kExitFailed, "the header's antenna type \"" + antennaType +
                                        "\" is not an antenna of the database in naming system "
                                        "RINEX; run `antfac --system rinex list`, or add it as an "
                                        "alias in the database's catalogue");
  }
  return antenna;
}

}  // namespace app
