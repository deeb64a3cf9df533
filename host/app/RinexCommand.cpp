// rinex FILE: the antenna of a RINEX observation header (plain, gzip- or
// Hatanaka-compressed), resolved by alias in naming system "RINEX" as the
// host resolves it, with the header's offsets, the height of the antenna
// reference point above the marker, and from the antenna's calibration (in
// the table chosen for it, of the frequencies asked for) each frequency's
// phase-centre offset and the height of its phase centre above the marker:
// the antenna height (DELTA H) plus the offset up. The calibration used is
// the individual calibration of the header's serial number (ANT #) when the
// database holds one for every frequency shown, else the type mean of the
// antenna type, and the output says which. An antenna without a calibration
// is still reported, with why it has none, unless --frequencies asked for
// one.
#include <nlohmann/json.hpp>
#include <optional>

#include "host/app/AntennaLookup.h"
#include "host/app/AntennaTables.h"
#include "host/app/AntennaTexts.h"
#include "host/app/CommandError.h"
#include "host/app/ModelFrequencies.h"
#include "host/app/Commands.h"
#include "host/app/Output.h"
#include "host/app/RinexCalibration.h"
#include "host/app/RinexHeader.h"

namespace app {

namespace {

// Turns the header reader's exception into the CommandError the commands report with. The reader's
// text already names the file, and the line when there is one, so only advice is added here.
// Exceptions of other types pass through unchanged.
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
  // The two packings are independent: a gzip file may hold Compact RINEX text, and then both are
  // named. A plain file gives just " (RINEX 2.11)".
  if (header.gzip) format += ", gzip";
  if (!header.crinexVersion.empty()) format += ", Compact RINEX " + header.crinexVersion;
  return format + ")";
}

constexpr double kMetresPerMillimetre = 0.001;

// True when `individual` calibrates every frequency of `model`.
bool CoversEveryFrequency(const IndividualCalibration& individual, const antdb::PhaseModel& model) {
  for (const antdb::FrequencyModel* f : ModelFrequencies(model)) {
    if (individual.offsetsNeuMm.count(f->code) == 0) return false;
  }
  return true;
}

// The calibration's part of the document: the table, what was used, and per
// frequency its offset (mm) and its phase centre's height above the marker
// (m); null with "why" when the antenna has none. The offsets are those of
// `individual` when it covers every frequency, else the type mean's.
nlohmann::json Calibration(NyAntennaFactory& factory, NyAntenna& antenna, const RinexAntenna& header,
                           const Invocation& invocation, const std::optional<IndividualCalibration>& individual) {
  std::optional<ChosenModel> chosen;
  try {
    chosen = ChooseModel(factory, antenna, invocation);
  } catch (const CommandError& error) {
    if (!invocation.frequencies.empty()) throw;
    return {{"why", error.what()}};
  }
  const antdb::PhaseModel& model = chosen->model;
  const bool useIndividual = individual && CoversEveryFrequency(*individual, model);
  nlohmann::json frequencies = nlohmann::json::array();
  for (const antdb::FrequencyModel* f : ModelFrequencies(model)) {
    antdb::FrequencyModel offset;
    offset.code = f->code;
    offset.offsetNeuMm = useIndividual ? individual->offsetsNeuMm.at(f->code) : f->offsetNeuMm;
    nlohmann::json frequency = FrequencyOffsetJson(offset);
    frequency["phase_centre_height"] = header.heightM + kMetresPerMillimetre * FloatDecimal(offset.offsetNeuMm[2]);
    frequencies.push_back(frequency);
  }
  if (!useIndividual) return {{"table", model.table}, {"used", "type mean"}, {"frequencies", frequencies}};
  return {{"table", individual->table},
          {"used", "individual"},
          {"serial", individual->serial},
          {"frequencies", frequencies}};
}

void PrintCalibration(const nlohmann::json& calibration, const std::string& name, std::ostream& out) {
  if (calibration.contains("why")) {
    out << "phase centres: no calibration: " << calibration["why"].get<std::string>() << '\n';
    return;
  }
  out << "calibration: ";
  if (calibration["used"] == "individual") {
    out << "individual, serial \"" << calibration["serial"].get<std::string>() << "\", of \"" << name << '"';
  } else {
    out << "type mean of \"" << name << '"';
  }
  out << " in table \"" << calibration["table"].get<std::string>() << "\"\n";
  for (const auto& f : calibration["frequencies"]) {
    out << f["code"].get<std::string>() << ": offset north " << Fixed(f["offset_north_mm"].get<double>(), 2)
        << " east " << Fixed(f["offset_east_mm"].get<double>(), 2) << " up "
        << Fixed(f["offset_up_mm"].get<double>(), 2) << " mm; phase centre "
        << Fixed(f["phase_centre_height"].get<double>(), 4) << " m above the marker\n";
  }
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
  const std::optional<IndividualCalibration> individual =
      unknown ? std::nullopt
              : FindIndividualCalibration(invocation.database.value_or(""), name, header.serialNumber);
  const nlohmann::json calibration = Calibration(session.Factory(), *antenna.Get(), header, invocation, individual);
  if (invocation.json) {
    nlohmann::json document = {{"file", invocation.path},
                    {"version", header.version},
                    {"antenna_type", header.antennaType},
                    {"serial_number", header.serialNumber},
                    {"name", name},
                    {"long_name", longName ? nlohmann::json(*longName) : nlohmann::json(nullptr)},
                    {"unknown", unknown},
                    {"antenna_height", header.heightM},
                    {"eccentricity_east", header.eastM},
                    {"eccentricity_north", header.northM},
                    {"calibration", calibration.contains("why") ? nlohmann::json() : calibration},
                    {"gzip", header.gzip},
                    {"crinex_version", header.crinexVersion.empty() ? nlohmann::json()
                                                                    : nlohmann::json(header.crinexVersion)}};
    if (calibration.contains("why")) document["no_calibration"] = calibration["why"];
    if (found.radomeFallback) document["radome_fallback"] = true;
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
      << "antenna reference point above the marker: " << Fixed(header.heightM, 4) << " m\n";
  PrintCalibration(calibration, name, out);
}

}  // namespace app
