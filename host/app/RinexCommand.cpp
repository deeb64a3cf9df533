// rinex FILE: the antenna of a RINEX observation header (plain, gzip- or
// Hatanaka-compressed), resolved by alias in naming system "RINEX" as the
// host resolves it, with the header's offsets and the height of the antenna
// reference point above the marker.
#include <nlohmann/json.hpp>

#include "host/app/AntennaLookup.h"
#include "host/app/AntennaTexts.h"
#include "host/app/CommandError.h"
#include "host/app/Commands.h"
#include "host/app/Output.h"
#include "host/app/RinexCalibration.h"
#include "host/app/RinexHeader.h"

namespace app {

namespace {

RinexAntenna ReadHeader(const std::string& path) {
  try {
    return ReadRinexAntenna(path);
  } catch (const RinexHeaderError& error) {
    throw CommandError(kExitFailed, std::string(error.what()) +
                                        "; give a RINEX 2 or 3 observation file");
  }
}

// " (RINEX 2.11, gzip, Compact RINEX 1.0)": the format and how it was packed.
std::string Format(const RinexAntenna& header) {
  std::string format = " (RINEX " + header.version;
  if (header.gzip) format += ", gzip";
  if (!header.crinexVersion.empty()) format += ", Compact RINEX " + header.crinexVersion;
  return format + ")";
}

}  // namespace

void RunRinex(ComponentSession& session, const Invocation& invocation, std::ostream& out) {
  const RinexAntenna header = ReadHeader(invocation.path);
  const FoundAntenna found =
      FindRinexAntenna(session.Factory(), header.antennaType, invocation.radomeFallback);
  const Held<NyAntenna>& antenna = found.antenna;
  const std::string name = AntennaName(*antenna.Get());
  const auto longName = AntennaText(*antenna.Get(), kTextLongName);
  bool unknown = false;
  antenna->IsUnknown(&unknown);
  // The individual calibration of the header's serial number is preferred
  // over the type mean; the line says which one the database holds.
  const std::optional<RinexCalibration> calibration =
      unknown ? std::nullopt : FindRinexCalibration(invocation.database.value_or(""), name, header.serialNumber);
  if (invocation.json) {
    nlohmann::json document = {{"file", invocation.path},
                    {"version", header.version},
                    {"antenna_type", header.antennaType},
                    {"serial_number", header.serialNumber},
                    {"name", name},
                    {"long_name", longName ? nlohmann::json(*longName) : nlohmann::json(nullptr)},
                    {"unknown", unknown},
                    {"delta_h", header.heightM},
                    {"delta_e", header.eastM},
                    {"delta_n", header.northM},
                    {"arp_height", header.heightM},
                    {"gzip", header.gzip},
                    {"crinex_version", header.crinexVersion.empty() ? nlohmann::json()
                                                                    : nlohmann::json(header.crinexVersion)}};
    if (found.radomeFallback) document["radome_fallback"] = true;
    document["calibration"] = !calibration ? nlohmann::json() : nlohmann::json(calibration->individual ? "individual" : "type mean");
    PrintJson(out, document);
    return;
  }
  out << "file: " << invocation.path << Format(header) << '\n'
      << "antenna type: \"" << header.antennaType << "\" serial \"" << header.serialNumber
      << "\" (line " << header.antennaTypeLine << ")\n"
      << "antenna: " << name << (unknown ? " (the unknown antenna)" : "") << '\n'
      << "long name: " << longName.value_or("-") << '\n'
      << "delta H/E/N: " << Fixed(header.heightM, 4) << ' ' << Fixed(header.eastM, 4) << ' '
      << Fixed(header.northM, 4) << " m\n"
      << "ARP height above marker: " << Fixed(header.heightM, 4) << " m\n"
      << "calibration: "
      << (!calibration              ? std::string("none in the database")
          : calibration->individual ? "individual, serial " + calibration->serial + " (table " + calibration->table + ")"
                                    : "type mean (table " + calibration->table + ")")
      << '\n';
}

}  // namespace app
