// pcc ANTENNA: the phase-centre corrections of both frequencies, in metres,
// for one direction of arrival, over a grid of directions, or for each line
// of a file of directions. Directions are degrees on the command line
// (elevation above the horizon, azimuth clockwise from north) and radians at
// the antenna interface.
//
// A frequency that the antenna's model lacks has no correction: it is null
// in JSON and "no second frequency" (or "-" in a column) in text, never a
// number. The component itself reports the offset term of an absent second
// frequency, so the program asks the model which frequencies it holds.
#include <nlohmann/json.hpp>

#include "antdb/PhaseModel.h"
#include "host/app/AntennaLookup.h"
#include "host/app/AntennaTables.h"
#include "host/app/AntennaTexts.h"
#include "host/app/CommandError.h"
#include "host/app/Correction.h"
#include "host/app/Commands.h"
#include "host/app/DirectionInput.h"
#include "host/app/JsonText.h"
#include "host/app/Output.h"

namespace app {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
const char kNoSecond[] = "no second frequency";

// The antenna with its model ready in the current table.
class Corrector {
 public:
  Corrector(ComponentSession& session, const Invocation& invocation)
      : found_(FindAntenna(session.Factory(), invocation)),
        antenna_(*found_.antenna.Get()),
        name_(AntennaName(antenna_)) {
    if (!PrepareModelTable(session.Factory(), antenna_, invocation)) {
      throw CommandError(kExitFailed, NoModelMessage(session.Factory(), antenna_));
    }
    antdb::PhaseModel model;
    hasSecond_ = antdb::FindPhaseModel(name_.c_str(), &model) && model.hasSecond;
  }

  Correction At(double elevationDeg, double azimuthDeg) {
    Correction correction{elevationDeg, azimuthDeg, 0.0, std::nullopt};
    double second = 0.0;
    // The model was there when the corrector was made, and the table does
    // not change while it lives.
    antenna_.GetPhaseCenterCorrection(elevationDeg * kRadiansPerDegree, azimuthDeg * kRadiansPerDegree,
                                      &correction.first, &second);
    if (hasSecond_) correction.second = second;
    return correction;
  }

  const std::string& Name() const { return name_; }
  bool HasSecond() const { return hasSecond_; }
  bool RadomeFallback() const { return found_.radomeFallback; }

 private:
  FoundAntenna found_;
  NyAntenna& antenna_;
  std::string name_;
  bool hasSecond_ = false;
};

void AddFallback(const Corrector& corrector, nlohmann::json* document) {
  if (corrector.RadomeFallback()) (*document)["radome_fallback"] = true;
}

void PrintDirection(Corrector& corrector, const Invocation& invocation, std::ostream& out) {
  const Correction correction = corrector.At(*invocation.elevationDeg, *invocation.azimuthDeg);
  if (invocation.json) {
    nlohmann::json document = CorrectionJson(correction);
    document["antenna"] = corrector.Name();
    AddFallback(corrector, &document);
    PrintJson(out, document);
    return;
  }
  out << corrector.Name() << " at elevation " << Fixed(correction.elevationDeg, 2) << " deg, azimuth "
      << Fixed(correction.azimuthDeg, 2) << " deg:\n"
      << "correction1 " << Fixed(correction.first, kCorrectionDecimals) << " m\n"
      << "correction2 "
      << (correction.second ? Fixed(*correction.second, kCorrectionDecimals) + " m" : kNoSecond) << '\n';
}

// Elevations from 0 to 90 and azimuths from 0 up to (not including) 360, in
// steps of `stepDeg`; 90 and 0 are always included as the ends of the range.
// The command line bounds the step from below (kMinGridStepDeg), and each
// point is printed as it is computed, so the grid never lies in memory.
// Stops early when standard output no longer takes what is written; the
// program reports that.
void PrintGrid(Corrector& corrector, const Invocation& invocation, std::ostream& out) {
  const double stepDeg = invocation.stepDeg;
  if (invocation.json) {
    // The grid's document, written point by point, one point a line.
    out << "{\n  \"antenna\": " << JsonText(corrector.Name(), -1) << ",\n";
    if (corrector.RadomeFallback()) out << "  \"radome_fallback\": true,\n";
    out << "  \"step\": " << JsonText(stepDeg, -1) << ",\n  \"points\": [";
  } else {
    out << corrector.Name() << ": corrections in metres"
        << (corrector.HasSecond() ? "" : std::string(" (") + kNoSecond + ": correction2 is -)") << '\n'
        << "elevation  azimuth  correction1  correction2\n";
  }
  bool first = true;
  const auto printElevation = [&](double elevation) {
    for (int j = 0; j * stepDeg < 360.0 && out; ++j) {
      const Correction correction = corrector.At(elevation, j * stepDeg);
      if (invocation.json) {
        out << (first ? "\n    " : ",\n    ") << JsonText(CorrectionJson(correction), -1);
      } else {
        out << CorrectionRow(correction);
      }
      first = false;
    }
  };
  for (int i = 0; i * stepDeg < 90.0 && out; ++i) printElevation(i * stepDeg);
  printElevation(90.0);
  if (invocation.json) out << "\n  ]\n}\n";
}

// One result a line, written as each line is read. A line that is not a
// direction is reported with its number and skipped; the run then ends with
// exit status 1. The input streams, so a batch of any length needs no bound
// but the length of a line (DirectionInput).
void PrintInput(Corrector& corrector, const Invocation& invocation, std::ostream& out) {
  DirectionInput input(*invocation.input);
  if (invocation.json) out << "[";
  long long written = 0;
  Direction direction;
  while (input.Next(&direction)) {
    const Correction correction = corrector.At(direction.elevationDeg, direction.azimuthDeg);
    if (invocation.json) {
      nlohmann::json point = CorrectionJson(correction);
      point["line"] = direction.line;
      out << (written == 0 ? "\n  " : ",\n  ") << JsonText(point, -1);
    } else {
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
                                        (input.BadLines() == 1 ? "was not an \"elevation azimuth\" pair"
                                                               : "were not \"elevation azimuth\" pairs") +
                                        " (each is reported above); their results are left out");
  }
}

}  // namespace

void RunPcc(ComponentSession& session, const Invocation& invocation, std::ostream& out) {
  Corrector corrector(session, invocation);
  if (invocation.input) {
    PrintInput(corrector, invocation, out);
  } else if (invocation.grid) {
    PrintGrid(corrector, invocation, out);
  } else {
    PrintDirection(corrector, invocation, out);
  }
}

}  // namespace app
