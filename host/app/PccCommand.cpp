// pcc ANTENNA: the phase-centre corrections of two frequencies, in metres,
// for one direction of arrival, over a grid of directions, or for each line
// of a file of directions (whose lines may name their own antennas).
// Directions are degrees on the command line (elevation above the horizon,
// azimuth clockwise from north, taken modulo 360) and radians at the antenna
// interface. An elevation outside the calibration is refused, or with
// --clamp taken at the nearest edge of its range, which is said.
//
// The corrections of the table's own pair are the component's; those of
// other frequencies (--frequencies) and the variations alone (--variation),
// which the component does not give, come from the model that the database
// library gives for them. Every output names the table and the frequency
// codes. A frequency that the calibration lacks has no value: null in JSON,
// "-" in a column, never a number.
#include <map>
#include <set>
#include <memory>
#include <nlohmann/json.hpp>

#include "antdb/PhaseModel.h"
#include "host/app/AntennaLookup.h"
#include "host/app/AntennaTables.h"
#include "host/app/AntennaTexts.h"
#include "host/app/CommandError.h"
#include "host/app/Commands.h"
#include "host/app/Correction.h"
#include "host/app/DirectionInput.h"
#include "host/app/JsonText.h"
#include "host/app/ModelDirection.h"
#include "host/app/ModelFrequencies.h"
#include "host/app/Output.h"

namespace app {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// The table the component has current, as pcc last made it: antennas of
// different tables in one batch each need their own current when the
// component computes for them.
struct CurrentTable {
  int index = -1;
};

// An antenna with its model chosen (ChooseModel).
class Corrector {
 public:
  Corrector(NyAntennaFactory& factory, const Invocation& invocation, CurrentTable& current)
      : factory_(factory),
        clamp_(invocation.clamp),
        variation_(invocation.variation),
        current_(current),
        found_(FindAntenna(factory, invocation)),
        antenna_(*found_.antenna.Get()),
        name_(AntennaName(antenna_)),
        chosen_(ChooseModel(factory, antenna_, invocation)) {
    current_.index = chosen_.tableIndex;
  }

  // The direction as the calibration is read at it, or nothing when it lies
  // outside and --clamp is not given.
  std::optional<ModelAngles> InRange(double elevationDeg, double azimuthDeg) const {
    return IntoRange(chosen_.model, elevationDeg, azimuthDeg, clamp_);
  }

  // "elevation 95.00 deg is outside the calibration of antenna ... in table
  // ...: elevations 0 to 90 deg".
  std::string OutsideMessage(double elevationDeg) const {
    return "elevation " + Fixed(elevationDeg, 2) + " deg is outside the calibration of antenna \"" + name_ +
           "\" in table \"" + Table() + "\": " + ElevationRangeText(chosen_.model) +
           " (--clamp takes the nearest edge instead)";
  }

  // The values at a direction in range; the direction printed is the one
  // asked for.
  Correction At(double elevationDeg, double azimuthDeg, const ModelAngles& at) {
    Correction correction{elevationDeg, azimuthDeg, {}};
    const antdb::PhaseModel& model = chosen_.model;
    const antdb::FrequencyModel* frequencies[] = {&model.first, model.hasSecond ? &model.second : nullptr};
    double component[2] = {0.0, 0.0};
    const bool fromComponent = chosen_.tablesOwnPair && !variation_;
    if (fromComponent) ComponentCorrections(at, component);
    for (std::size_t k = 0; k < chosen_.codes.size() && k < 2; ++k) {
      const antdb::FrequencyModel* frequency = frequencies[k];
      if (frequency == nullptr) {
        correction.values.push_back(std::nullopt);
      } else if (variation_) {
        correction.values.push_back(antdb::VariationAt(model, *frequency, at.elevationDeg, at.azimuthDeg));
      } else {
        correction.values.push_back(fromComponent ? component[k]
                                                  : antdb::CorrectionAt(model, *frequency, at.elevationDeg,
                                                                        at.azimuthDeg));
      }
    }
    return correction;
  }

  const std::string& Name() const { return name_; }
  const std::string& Table() const { return chosen_.model.table; }
  const std::vector<std::string>& Codes() const { return chosen_.codes; }
  const antdb::PhaseModel& Model() const { return chosen_.model; }
  bool RadomeFallback() const { return found_.radomeFallback; }

 private:
  void ComponentCorrections(const ModelAngles& at, double (&corrections)[2]) {
    if (current_.index != chosen_.tableIndex) {
      SelectTableAt(factory_, chosen_.tableIndex);
      current_.index = chosen_.tableIndex;
    }
    if (antenna_.GetPhaseCenterCorrection(at.elevationDeg * kRadiansPerDegree, at.azimuthDeg * kRadiansPerDegree,
                                          &corrections[0], &corrections[1]) != 0) {
      throw CommandError(kExitFailed, "the component gave no phase-centre correction for antenna \"" + name_ +
                                          "\" in table \"" + Table() + "\" (its grid could not be loaded)");
    }
  }

  NyAntennaFactory& factory_;
  bool clamp_;
  bool variation_;
  CurrentTable& current_;
  FoundAntenna found_;
  NyAntenna& antenna_;
  std::string name_;
  ChosenModel chosen_;
};

const char* ValueKey(const Invocation& invocation) { return invocation.variation ? "variations" : "corrections"; }
const char* ValueWord(const Invocation& invocation) { return invocation.variation ? "variation" : "correction"; }

// {CODE: {"north", "east", "up"}} in millimetres, for the frequencies the
// model holds.
nlohmann::json OffsetsJson(const Corrector& corrector) {
  nlohmann::json offsets = nlohmann::json::object();
  const antdb::PhaseModel& model = corrector.Model();
  for (const antdb::FrequencyModel* f : ModelFrequencies(model)) {
    offsets[f->code] = {{"north", FloatDecimal(f->offsetNeuMm[0])},
                        {"east", FloatDecimal(f->offsetNeuMm[1])},
                        {"up", FloatDecimal(f->offsetNeuMm[2])}};
  }
  return offsets;
}

// "G01 offset north 0.60 east -0.50 up 91.20 mm" lines.
void PrintOffsets(const Corrector& corrector, const std::string& prefix, std::ostream& out) {
  const antdb::PhaseModel& model = corrector.Model();
  for (const antdb::FrequencyModel* f : ModelFrequencies(model)) {
    out << prefix << f->code << " offset north " << Fixed(f->offsetNeuMm[0], 2) << " east "
        << Fixed(f->offsetNeuMm[1], 2) << " up " << Fixed(f->offsetNeuMm[2], 2) << " mm\n";
  }
}

// The antenna's name and the table.
std::string Heading(const Corrector& corrector) {
  return corrector.Name() + ", table \"" + corrector.Table() + "\"";
}

nlohmann::json DocumentHead(const Corrector& corrector, const Invocation& invocation) {
  nlohmann::json document = {{"antenna", corrector.Name()}, {"table", corrector.Table()},
                             {"frequencies", corrector.Codes()}};
  if (invocation.offset) document["offsets_mm"] = OffsetsJson(corrector);
  if (corrector.RadomeFallback()) document["radome_fallback"] = true;
  return document;
}

void WarnClamped(double elevationDeg, const ModelAngles& at) {
  Warn("--clamp: elevation " + Fixed(elevationDeg, 2) + " deg is outside the calibration; taken as " +
       Fixed(at.elevationDeg, 2) + " deg");
}

void PrintDirection(Corrector& corrector, const Invocation& invocation, std::ostream& out) {
  nlohmann::json document = DocumentHead(corrector, invocation);
  std::optional<Correction> correction;
  if (invocation.elevationDeg) {
    const std::optional<ModelAngles> at = corrector.InRange(*invocation.elevationDeg, *invocation.azimuthDeg);
    if (!at) throw CommandError(kExitFailed, corrector.OutsideMessage(*invocation.elevationDeg));
    if (at->clamped) WarnClamped(*invocation.elevationDeg, *at);
    correction = corrector.At(*invocation.elevationDeg, *invocation.azimuthDeg, *at);
  }
  if (invocation.json) {
    if (correction) document.update(CorrectionJson(*correction, corrector.Codes(), ValueKey(invocation)));
    PrintJson(out, document);
    return;
  }
  out << Heading(corrector);
  if (correction) {
    out << ", elevation " << Fixed(correction->elevationDeg, 2) << " deg, azimuth "
        << Fixed(correction->azimuthDeg, 2) << " deg";
  }
  out << ":\n";
  if (invocation.offset) PrintOffsets(corrector, "", out);
  if (!correction) return;
  for (std::size_t k = 0; k < corrector.Codes().size(); ++k) {
    const std::optional<double>& value = correction->values[k];
    out << corrector.Codes()[k] << ' ' << ValueWord(invocation) << ' '
        << (value ? Fixed(*value, kCorrectionDecimals) + " m" : std::string("- (not in the calibration)")) << '\n';
  }
}

// The column heading of the text table, after a line that names the antenna,
// the table and the unit.
void PrintTableHead(const Corrector& corrector, const Invocation& invocation, const char* prefix, std::ostream& out) {
  out << prefix << Heading(corrector) << ": " << ValueKey(invocation) << " in metres\n";
  if (invocation.offset) PrintOffsets(corrector, prefix, out);
  out << prefix << "elevation  azimuth";
  for (const std::string& code : corrector.Codes()) out << "  " << code;
  out << '\n';
}

// Elevations over the calibration's range and azimuths from 0 up to (not
// including) 360, in steps of `stepDeg`; both ends of the elevation range
// are always included. The command line bounds the step from below
// (kMinGridStepDeg), and each point is printed as it is computed, so the
// grid never lies in memory. Stops early when standard output no longer
// takes what is written; the program reports that.
void PrintGrid(Corrector& corrector, const Invocation& invocation, std::ostream& out) {
  const double stepDeg = invocation.stepDeg;
  const antdb::PhaseModel& model = corrector.Model();
  if (invocation.json) {
    // The grid's document, written point by point, one point a line.
    nlohmann::json head = DocumentHead(corrector, invocation);
    head["step"] = stepDeg;
    const std::string text = JsonText(head, 2);
    out << text.substr(0, text.size() - 2) << ",\n  \"points\": [";
  } else {
    PrintTableHead(corrector, invocation, "", out);
  }
  bool first = true;
  const auto printElevation = [&](double elevation) {
    for (int j = 0; j * stepDeg < 360.0 && out; ++j) {
      const double azimuth = j * stepDeg;
      const Correction correction = corrector.At(elevation, azimuth, ModelAngles{elevation, azimuth, false});
      if (invocation.json) {
        out << (first ? "\n    " : ",\n    ")
            << JsonText(CorrectionJson(correction, corrector.Codes(), ValueKey(invocation)), -1);
      } else {
        out << CorrectionRow(correction);
      }
      first = false;
    }
  };
  for (int i = 0; model.elevStart + i * stepDeg < model.elevEnd && out; ++i) printElevation(model.elevStart + i * stepDeg);
  printElevation(model.elevEnd);
  if (invocation.json) out << "\n  ]\n}\n";
}

// The antennas of a batch, each looked up and its model chosen once, and
// kept (with why, for a name that is no antenna) until the run ends: memory
// grows with the number of different antennas the lines name, not with the
// number of lines.
class Correctors {
 public:
  Correctors(NyAntennaFactory& factory, const Invocation& invocation) : factory_(factory), invocation_(invocation) {}

  // The corrector of the antenna `name` names (the command's own when it is
  // empty); null, with `why` set, when it cannot be had.
  Corrector* For(const std::string& name, std::string* why) {
    // Most lines are for the antenna of the line before.
    if (last_ != nullptr && name == lastName_) return last_;
    Corrector* corrector = Find(name, why);
    if (corrector != nullptr) {
      last_ = corrector;
      lastName_ = name;
    }
    return corrector;
  }

 private:
  Corrector* Find(const std::string& name, std::string* why) {
    const auto found = byName_.find(name);
    if (found != byName_.end()) {
      if (!found->second) *why = failed_[name];
      return found->second.get();
    }
    Invocation asked = invocation_;
    if (!name.empty()) asked.antenna = name;
    std::unique_ptr<Corrector>& corrector = byName_[name];
    try {
      corrector = std::make_unique<Corrector>(factory_, asked, current_);
    } catch (const CommandError& error) {
      // A bad antenna of the command line stops the run; one of a line skips it.
      if (name.empty()) throw;
      failed_[name] = error.what();
      *why = error.what();
    }
    return corrector.get();
  }

  NyAntennaFactory& factory_;
  const Invocation& invocation_;
  CurrentTable current_;
  std::map<std::string, std::unique_ptr<Corrector>> byName_;
  std::map<std::string, std::string> failed_;
  Corrector* last_ = nullptr;  // the corrector For gave last, and the name it was asked by
  std::string lastName_;
};

// One result a line, written as each line is read. A line that is not a
// direction, or whose antenna or direction cannot be answered, is reported
// with its number and skipped; the run then ends with exit status 1. The
// input streams, so a batch of any length needs no bound but the length of
// a line (DirectionInput). Text rows of lines that name their antenna begin
// with it; a '#' line names each antenna's table and columns when it first
// appears.
void PrintInput(NyAntennaFactory& factory, const Invocation& invocation, std::ostream& out) {
  Correctors correctors(factory, invocation);
  // The command's own antenna first: an unknown one stops the run at once.
  if (!invocation.antenna.empty()) {
    std::string unused;
    correctors.For(std::string(), &unused);
  }
  DirectionInput input(*invocation.input);
  if (invocation.json) out << "[";
  long long written = 0;
  std::set<const Corrector*> headed;
  const Corrector* previous = nullptr;  // that of the line before, whose heading is out
  Direction direction;
  while (input.Next(&direction)) {
    std::string why;
    if (direction.antenna.empty() && invocation.antenna.empty()) {
      input.Skip(direction.line, "the line names no antenna, and the command line gives none");
      continue;
    }
    Corrector* corrector = correctors.For(direction.antenna, &why);
    if (corrector == nullptr) {
      input.Skip(direction.line, why);
      continue;
    }
    const std::optional<ModelAngles> at = corrector->InRange(direction.elevationDeg, direction.azimuthDeg);
    if (!at) {
      input.Skip(direction.line, corrector->OutsideMessage(direction.elevationDeg));
      continue;
    }
    if (at->clamped) WarnClamped(direction.elevationDeg, *at);
    const Correction correction = corrector->At(direction.elevationDeg, direction.azimuthDeg, *at);
    if (invocation.json) {
      nlohmann::json point = CorrectionJson(correction, corrector->Codes(), ValueKey(invocation));
      point["line"] = direction.line;
      if (!direction.antenna.empty()) {
        point["antenna"] = corrector->Name();
        point["table"] = corrector->Table();
      }
      out << (written == 0 ? "\n  " : ",\n  ") << JsonText(point, -1);
    } else {
      if (corrector != previous && headed.insert(corrector).second) {
        PrintTableHead(*corrector, invocation, "# ", out);
      }
      previous = corrector;
      if (!direction.antenna.empty()) out << corrector->Name() << "  ";
      out << CorrectionRow(correction);
    }
    ++written;
    // Standard output no longer takes the results: the rest of the input
    // would be read for nothing. The program reports the failed write.
    if (!out) return;
  }
  if (invocation.json) out << (written == 0 ? "]\n" : "\n]\n");
  out.flush();
  if (input.BadLines() > 0) {
    throw CommandError(kExitFailed, input.Name() + ": " + std::to_string(input.BadLines()) + " of " +
                                        std::to_string(input.BadLines() + written) + " lines " +
                                        (input.BadLines() == 1 ? "was" : "were") +
                                        " left out (each is reported above)");
  }
}

}  // namespace

void RunPcc(ComponentSession& session, const Invocation& invocation, std::ostream& out) {
  if (invocation.input) {
    PrintInput(session.Factory(), invocation, out);
    return;
  }
  CurrentTable current;
  Corrector corrector(session.Factory(), invocation, current);
  if (invocation.grid) {
    PrintGrid(corrector, invocation, out);
  } else {
    PrintDirection(corrector, invocation, out);
  }
}

}  // namespace app
