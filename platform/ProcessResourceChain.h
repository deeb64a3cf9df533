// Finding the process's resource chain from either side of the plug-in
// boundary: the host exports its chain accessor by name, and this looks it up.
#ifndef ANTFAC_PLATFORM_PROCESSRESOURCECHAIN_H
#define ANTFAC_PLATFORM_PROCESSRESOURCECHAIN_H

#include "antfac/ResourceChain.h"

namespace platform {

// The chain that look-ups by number search from this module: the host's
// chain when the process exports one; otherwise a chain of this module's
// own, so that a module loaded by a host without a chain still finds the
// strings it joined with. Never null.
NyResourceChain* ResourceChain();

}  // namespace platform

#endif  // ANTFAC_PLATFORM_PROCESSRESOURCECHAIN_H
