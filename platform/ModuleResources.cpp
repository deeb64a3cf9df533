/*
 * Puts one static node, which carries the module's string look-up, into the process's resource
 * chain and takes the same node out again.
 */
#include "platform/ModuleResources.h"

#include "platform/ProcessResourceChain.h"

namespace platform {
namespace {

NyResourceModule g_module = {"antfac", &FindModuleString, nullptr};

}  // namespace

void JoinResourceChain() { NyJoinResourceChain(ResourceChain(), &g_module); }

void LeaveResourceChain() { NyLeaveResourceChain(ResourceChain(), &g_module); }

}  // namespace platform
