#include "platform/ModuleResources.h"

#include "platform/ProcessResourceChain.h"

namespace platform {
namespace {

struct StringEntry {
  unsigned id;
  const char* text;
};

constexpr StringEntry kStringTable[] = {
    {kStringPctTable, "Quellon Phase Center Table (PCT)"},
    {kStringNgsTable, "NGS Phase Center Table"},
    {kStringPhaseCenterTitle, "Antenna Phase Center"},
};

NyResourceModule g_module = {"antfac", &FindModuleString, nullptr};

}  // namespace

const char* FindModuleString(unsigned id) {
  for (const StringEntry& entry : kStringTable) {
    if (entry.id == id) return entry.text;
  }
  return nullptr;
}

void JoinResourceChain() { NyJoinResourceChain(ResourceChain(), &g_module); }

void LeaveResourceChain() { NyLeaveResourceChain(ResourceChain(), &g_module); }

}  // namespace platform
