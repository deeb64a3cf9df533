// The module's static objects and its attach and detach. They are defined in
// this one translation unit so that their order is the order of definition:
// construction builds the factory, then the antenna cache, then hands the
// factory's lookups the shell's EnsureDatabaseOpen, binds the database library
// and joins the process's resource chain; tear-down runs in
// reverse: the module leaves the chain, then the cache and then the factory
// are destroyed. Neither tear-down releases anything of the host's or closes
// the database.
//
// ANTFAC_PCVLIB_FILE names the database library that this module binds.
#include "antenna/AntennaCache.h"
#include "antenna/GridArena.h"
#include "factory/CAntennaFac.h"
#include "factory/LookupRules.h"
#include "binding/PcvOperations.h"
#include "platform/ModuleResources.h"
#include "shell/OpenDatabase.h"

#ifndef ANTFAC_PCVLIB_FILE
#error "ANTFAC_PCVLIB_FILE must name the antenna database library to bind"
#endif

CAntennaFac g_antennaFactory;
CBag<CAntenna*> g_antennaCache;

namespace {

class ModuleAttachment {
 public:
  ModuleAttachment() {
    // Before anything can look up an antenna: every lookup opens the
    // database on demand through the shell.
    lookup::SetEnsureDatabaseOpen(&EnsureDatabaseOpen);
    // A library that does not load leaves the table unbound: every call then
    // fails in the component as a library failure, and LoadApp returns -1.
    pcvlib::BindLibrary(ANTFAC_PCVLIB_FILE);
    platform::JoinResourceChain();
  }
  ~ModuleAttachment() {
    platform::LeaveResourceChain();
    MarkAntennaCacheTornDown();
    ReleaseSpareGridChunk();
  }
  ModuleAttachment(const ModuleAttachment&) = delete;
  ModuleAttachment& operator=(const ModuleAttachment&) = delete;
};

ModuleAttachment g_moduleAttachment;

}  // namespace
