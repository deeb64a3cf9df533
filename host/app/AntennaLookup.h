// Resolving an antenna argument through the factory: by alias (as the host
// does with the name from a RINEX header), by name, number or two-character
// code, or by alias and then with another name suffix.
#ifndef ANTFAC_HOST_APP_ANTENNALOOKUP_H
#define ANTFAC_HOST_APP_ANTENNALOOKUP_H

#include <string>

#include "antfac/NyAntennaFactory.h"
#include "host/app/Held.h"
#include "host/app/Invocation.h"

namespace app {

// The antenna that invocation.antenna names, looked up as --by and --suffix
// say in invocation.namingSystem. The caller holds one reference on it.
// Throws CommandError: kExitUsage for a number that is not one, kExitFailed
// when the factory finds nothing.
Held<NyAntenna> FindAntenna(NyAntennaFactory& factory, const Invocation& invocation);

// The antenna that a RINEX header's antenna type names: FindByAlias in the
// "RINEX" naming system. Throws CommandError(kExitFailed) when none is found.
Held<NyAntenna> FindRinexAntenna(NyAntennaFactory& factory, const std::string& antennaType);

}  // namespace app

#endif  // ANTFAC_HOST_APP_ANTENNALOOKUP_H
