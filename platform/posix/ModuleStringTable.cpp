// The module's string table on POSIX systems, which have no resources: the
// texts are data of the module.
#include "platform/ModuleResources.h"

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

}  // namespace

const char* FindModuleString(unsigned id) {
  for (const StringEntry& entry : kStringTable) {
    if (entry.id == id) return entry.text;
  }
  return nullptr;
}

}  // namespace platform
