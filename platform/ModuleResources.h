// The module's resources and its place in the process's resource chain.
// Joining makes the module's string table visible to every look-up by number
// in the process (the host's and the module's own); leaving ends that. When
// the host process has no chain, the module's look-ups see its own table alone.
#ifndef ANTFAC_PLATFORM_MODULERESOURCES_H
#define ANTFAC_PLATFORM_MODULERESOURCES_H

#include "antfac/ResourceChain.h"

namespace platform {

// String numbers of the module's table, in English (United States).
enum ModuleStringId : unsigned {
  kStringPctTable = 19950,          // "Quellon Phase Center Table (PCT)"
  kStringNgsTable = 19951,          // "NGS Phase Center Table"
  kStringPhaseCenterTitle = 19952,  // "Antenna Phase Center"
};

// The module's own text for `id`, or null.
const char* FindModuleString(unsigned id);

// Adds this module's string table at the end of the chain / takes it out.
void JoinResourceChain();
void LeaveResourceChain();

}  // namespace platform

#endif  // ANTFAC_PLATFORM_MODULERESOURCES_H
