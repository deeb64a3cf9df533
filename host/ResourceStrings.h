// The host process's resource chain: plug-ins join it when they load, and the
// host fetches their strings by number through it. The chain is exported from
// the host's executable under NyProcessResourceChain, where plug-ins find it.
#ifndef ANTFAC_HOST_RESOURCESTRINGS_H
#define ANTFAC_HOST_RESOURCESTRINGS_H

#include <optional>
#include <string>

#include "antfac/ResourceChain.h"

namespace host {

// The text of string `id` from the first module in the chain that has it.
std::optional<std::string> FetchString(unsigned id);

// Puts `module` at the front of the chain (ahead of every plug-in), or takes
// it out again: how the host's own resources take precedence.
void JoinAhead(NyResourceModule* module);
void Leave(NyResourceModule* module);

}  // namespace host

#endif  // ANTFAC_HOST_RESOURCESTRINGS_H
