#include "host/ResourceStrings.h"

namespace {

NyResourceChain g_processChain = {nullptr};

}  // namespace

// Exported from the host's executable (see host/CMakeLists.txt): plug-ins
// look it up by name when they load.
extern "C" __attribute__((visibility("default"))) NyResourceChain* NyProcessResourceChain() {
  return &g_processChain;
}

namespace host {

std::optional<std::string> FetchString(unsigned id) {
  const char* text = NyFindResourceString(NyProcessResourceChain(), id);
  return text ? std::optional<std::string>(text) : std::nullopt;
}

void JoinAhead(NyResourceModule* module) {
  NyLeaveResourceChain(&g_processChain, module);
  module->next = g_processChain.head;
  g_processChain.head = module;
}

void Leave(NyResourceModule* module) { NyLeaveResourceChain(&g_processChain, module); }

}  // namespace host
