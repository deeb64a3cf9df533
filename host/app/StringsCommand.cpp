// strings: the three texts of the component's string table, fetched by
// number through the process's resource chain, as the host fetches them.
#include <nlohmann/json.hpp>

#include "host/ResourceStrings.h"
#include "host/app/CommandError.h"
#include "host/app/Commands.h"
#include "host/app/Output.h"

namespace app {

namespace {

constexpr unsigned kStringIds[] = {19950, 19951, 19952};

}  // namespace

// The session is not called: it keeps the plug-in loaded, and with it the
// plug-in's string table in the chain.
void RunStrings(ComponentSession&, const Invocation& invocation, std::ostream& out) {
  nlohmann::json strings = nlohmann::json::array();
  std::string missing;
  for (unsigned id : kStringIds) {
    const std::optional<std::string> text = host::FetchString(id);
    strings.push_back({{"id", id}, {"text", text ? nlohmann::json(*text) : nlohmann::json(nullptr)}});
    if (!text) missing += (missing.empty() ? "" : ", ") + std::to_string(id);
  }
  if (invocation.json) {
    PrintJson(out, strings);
  } else {
    for (const auto& entry : strings) {
      out << entry["id"].get<unsigned>() << "  " << TextOrDash(entry["text"]) << '\n';
    }
  }
  if (!missing.empty()) {
    throw CommandError(kExitFailed, "no module in the resource chain has string " + missing +
                                        "; the loaded plug-in is not a complete antfac build");
  }
}

}  // namespace app
