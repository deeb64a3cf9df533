#include "platform/ProcessResourceChain.h"

#include "antfac/CString.h"
#include "platform/DynamicLibrary.h"

namespace platform {
namespace {

// Stands in for the process's chain when the host exports none.
NyResourceChain g_moduleOwnChain = {nullptr};

}  // namespace

NyResourceChain* ResourceChain() {
  auto accessor = reinterpret_cast<NyProcessResourceChainFn>(
      ExecutableExport(NY_PROCESS_RESOURCE_CHAIN_SYMBOL));
  NyResourceChain* chain = accessor ? accessor() : nullptr;
  return chain ? chain : &g_moduleOwnChain;
}

}  // namespace platform

bool CString::LoadStringA(unsigned id) {
  const char* found = NyFindResourceString(platform::ResourceChain(), id);
  SetString(found);
  return found != nullptr;
}
