// list: every antenna of the naming system, through the factory's iterator,
// in the order the iterator delivers them, with its number and code (what
// --by number and --by code take). --match keeps the names that contain a
// pattern; --names prints the names alone (for scripts and the completion).
#include <nlohmann/json.hpp>

#include "host/app/AntennaTexts.h"
#include "host/app/CommandError.h"
#include "host/app/Commands.h"
#include "host/app/Held.h"
#include "host/app/NamePattern.h"
#include "host/app/Output.h"

namespace app {

namespace {

// Wide enough for a database name (at most 40 bytes) and a gap.
constexpr std::string::size_type kNameColumn = 42;
constexpr std::string::size_type kNumberColumn = 6;

std::string Padded(std::string text, std::string::size_type width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

}  // namespace

void RunList(ComponentSession& session, const Invocation& invocation, std::ostream& out) {
  const Held<NyAntIter> iterator(session.Factory().CreateIterator(invocation.namingSystem));
  if (!iterator) {
    throw CommandError(kExitFailed,
                       "the component could not list the antennas (out of memory?)");
  }
  const std::optional<NamePattern> pattern =
      invocation.match ? std::optional<NamePattern>(NamePattern(*invocation.match)) : std::nullopt;
  nlohmann::json antennas = nlohmann::json::array();
  // Current is borrowed: the iterator keeps its reference until its release.
  for (NyAntenna* antenna = iterator->Current(); antenna != nullptr; antenna = iterator->Current()) {
    const std::string name = AntennaName(*antenna);
    if (!pattern || pattern->Matches(name)) {
      const auto longName = AntennaText(*antenna, kTextLongName);
      const auto code = AntennaText(*antenna, kTextShortCode);
      int number = 0;
      const bool numbered = antenna->GetNumberAttribute(&number) == 0;
      antennas.push_back({{"name", name},
                          {"long_name", longName ? nlohmann::json(*longName) : nlohmann::json(nullptr)},
                          {"number", numbered ? nlohmann::json(number) : nlohmann::json(nullptr)},
                          {"code", code ? nlohmann::json(*code) : nlohmann::json(nullptr)}});
    }
    iterator->Next();
  }
  if (invocation.json) {
    PrintJson(out, antennas);
    return;
  }
  for (const auto& antenna : antennas) {
    if (invocation.namesOnly) {
      out << antenna["name"].get<std::string>() << '\n';
      continue;
    }
    const std::string number = antenna["number"].is_number() ? std::to_string(antenna["number"].get<int>()) : "-";
    out << Padded(antenna["name"].get<std::string>(), kNameColumn)
        << Padded(number, kNumberColumn) << Padded(TextOrDash(antenna["code"]), 4)
        << TextOrDash(antenna["long_name"]) << '\n';
  }
  if (pattern && antennas.empty()) {
    const std::string names = invocation.namingSystem == kNamingNone
                                  ? std::string("no antenna name")
                                  : std::string("no ") + NamingSystemLabel(invocation.namingSystem) + " name of an antenna";
    throw CommandError(kExitFailed, names + " matches \"" + *invocation.match + "\"");
  }
}

}  // namespace app
