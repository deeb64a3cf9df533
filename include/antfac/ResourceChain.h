// The process's resource chain: the modules whose string tables a look-up by
// number searches, in chain order. It stands for the class library's chain of
// extension modules. The chain itself belongs to the host process: the host
// defines NyProcessResourceChain and exports it from its executable; a
// plug-in joins the chain when it is loaded and leaves it when it is
// unloaded. Host and plug-ins share this header, so the chain's layout and the
// search below are one contract.
//
// Not thread-safe: modules join and leave while the loader holds its lock,
// and look-ups come from the host's one calling thread.
#ifndef ANTFAC_RESOURCECHAIN_H
#define ANTFAC_RESOURCECHAIN_H

// One module's resources: a string table searched by number.
struct NyResourceModule {
  const char* moduleName;
  // The module's text for string `id`, or null when it has none. The text is
  // the module's and lives as long as the module is loaded.
  const char* (*findString)(unsigned id);
  NyResourceModule* next;  // owned by the chain while joined
};

struct NyResourceChain {
  NyResourceModule* head;  // searched first
};

// The name under which the host exports its chain accessor, a function
// `NyResourceChain* NyProcessResourceChain(void)`. A plug-in looks it up at
// load time; a process that exports none has no chain.
#define NY_PROCESS_RESOURCE_CHAIN_SYMBOL "NyProcessResourceChain"
using NyProcessResourceChainFn = NyResourceChain* (*)();

// Appends `module` at the end of `chain`; modules already in the chain stay
// ahead of it. Joining twice is a no-op.
inline void NyJoinResourceChain(NyResourceChain* chain, NyResourceModule* module) {
  if (chain == nullptr || module == nullptr) return;
  NyResourceModule** link = &chain->head;
  while (*link != nullptr) {
    if (*link == module) return;
    link = &(*link)->next;
  }
  module->next = nullptr;
  *link = module;
}

// Takes `module` out of `chain`; a module that is not in it is left alone.
inline void NyLeaveResourceChain(NyResourceChain* chain, NyResourceModule* module) {
  if (chain == nullptr || module == nullptr) return;
  for (NyResourceModule** link = &chain->head; *link != nullptr; link = &(*link)->next) {
    if (*link == module) {
      *link = module->next;
      module->next = nullptr;
      return;
    }
  }
}

// The text of string `id` from the first module in the chain that has it.
inline const char* NyFindResourceString(const NyResourceChain* chain, unsigned id) {
  if (chain == nullptr) return nullptr;
  for (const NyResourceModule* module = chain->head; module != nullptr; module = module->next) {
    const char* text = module->findString ? module->findString(id) : nullptr;
    if (text != nullptr) return text;
  }
  return nullptr;
}

#endif  // ANTFAC_RESOURCECHAIN_H
