// list: every antenna of the naming system, through the factory's iterator,
// in the order the iterator delivers them.
#include <nlohmann/json.hpp>

#include "host/app/AntennaTexts.h"
#include "host/app/CommandError.h"
#include "host/app/Commands.h"
#include "host/app/Held.h"
#include "host/app/Output.h"

namespace app {

namespace {

// Wide enough for a database name (at most 40 bytes) and a gap.
constexpr std::string::size_type kNameColumn = 42;

}  // namespace

void RunList(ComponentSession& session, const Invocation& invocation, std::ostream& out) {
  const Held<NyAntIter> iterator(session.Factory().CreateIterator(invocation.namingSystem));
  if (!iterator) {
    throw CommandError(kExitFailed,
                       "the component could not create an antenna iterator (out of memory?)");
  }
  nlohmann::json antennas = nlohmann::json::array();
  // Current is borrowed: the iterator keeps its reference until its release.
  for (NyAntenna* antenna = iterator->Current(); antenna != nullptr; antenna = iterator->Current()) {
    const auto longName = AntennaText(*antenna, kTextLongName);
    antennas.push_back({{"name", AntennaName(*antenna)},
                        {"long_name", longName ? nlohmann::json(*longName) : nlohmann::json(nullptr)}});
    iterator->Next();
  }
  if (invocation.json) {
    PrintJson(out, antennas);
    return;
  }
  for (const auto& antenna : antennas) {
    std::string name = antenna["name"].get<std::string>();
    const std::string longName = TextOrDash(antenna["long_name"]);
    if (name.size() < kNameColumn) name.resize(kNameColumn, ' ');
    out << name << longName << '\n';
  }
}

}  // namespace app
