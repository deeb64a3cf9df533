// Resolving an antenna argument through the factory: by alias (as the host
// does with the name from a RINEX header), by name, number or two-character
// code, or by alias and then with another name suffix. When nothing is
// found, the message names what the database holds near the name: the same
// model with the radomes it has, and close names. With --radome-fallback a
// missing radome falls back to the same model with radome NONE, always with
// a warning on standard error; so does a bare model name that resolves to
// the NONE entry of a model with other radomes.
#ifndef ANTFAC_HOST_APP_ANTENNALOOKUP_H
#define ANTFAC_HOST_APP_ANTENNALOOKUP_H

#include <string>

#include "antfac/NyAntennaFactory.h"
#include "host/app/Held.h"
#include "host/app/Invocation.h"

namespace app {

struct FoundAntenna {
  Held<NyAntenna> antenna;  // one reference, the caller's
  // The asked radome was missing and the NONE radome was taken instead;
  // JSON documents say "radome_fallback": true.
  bool radomeFallback = false;
};

// The antenna that invocation.antenna names, looked up as --by, --suffix and
// --radome-fallback say in invocation.namingSystem.
// Throws CommandError: kExitUsage for a number that is not one, kExitFailed
// when the factory finds nothing (with the near matches as suggestions).
FoundAntenna FindAntenna(NyAntennaFactory& factory, const Invocation& invocation);

// The antenna that a RINEX header's antenna type names: FindByAlias in the
// "RINEX" naming system, with the radome fallback when `radomeFallback`.
// Throws CommandError(kExitFailed) when none is found.
FoundAntenna FindRinexAntenna(NyAntennaFactory& factory, const std::string& antennaType,
                              bool radomeFallback);

}  // namespace app

#endif  // ANTFAC_HOST_APP_ANTENNALOOKUP_H
