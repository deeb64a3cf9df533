// pcc ANTENNA: the phase-centre corrections of both frequencies, in metres,
// for one direction of arrival or over a grid of directions. Directions are
// degrees on the command line (elevation above the horizon, azimuth
// clockwise from north) and radians at the antenna interface.
#include <nlohmann/json.hpp>

#include "host/app/AntennaLookup.h"
#include "host/app/AntennaTexts.h"
#include "host/app/CommandError.h"
#include "host/app/Commands.h"
#include "host/app/FactoryTables.h"
#include "host/app/Output.h"

namespace app {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
// Corrections are printed to the micrometre: finer than any calibration.
constexpr int kCorrectionDecimals = 6;

struct Correction {
  double elevationDeg;
  double azimuthDeg;
  double first;   // metres
  double second;  // metres
};

// Throws CommandError(kExitFailed) when the antenna holds no grid.
Correction Correct(NyAntenna& antenna, ComponentSession& session, double elevationDeg,
                   double azimuthDeg) {
  Correction correction{elevationDeg, azimuthDeg, 0.0, 0.0};
  if (antenna.GetPhaseCenterCorrection(elevationDeg * kRadiansPerDegree,
                                       azimuthDeg * kRadiansPerDegree, &correction.first,
                                       &correction.second) != 0) {
    const std::string table = CurrentTableOf(session.Factory()).value_or("(none)");
    throw CommandError(kExitFailed, "antenna \"" + AntennaName(antenna) +
                                        "\" has no phase-centre variations in table \"" + table +
                                        "\"; choose another with --table (see `antfac tables`)");
  }
  return correction;
}

// Elevations from 0 to 90 and azimuths from 0 up to (not including) 360, in
// steps of `stepDeg`; 90 and 0 are always included as the ends of the range.
std::vector<Correction> CorrectGrid(NyAntenna& antenna, ComponentSession& session, double stepDeg) {
  std::vector<double> elevations;
  for (int i = 0; i * stepDeg < 90.0; ++i) elevations.push_back(i * stepDeg);
  elevations.push_back(90.0);
  std::vector<Correction> grid;
  for (double elevation : elevations) {
    for (int j = 0; j * stepDeg < 360.0; ++j) {
      grid.push_back(Correct(antenna, session, elevation, j * stepDeg));
    }
  }
  return grid;
}

nlohmann::json ToJson(const Correction& correction) {
  return {{"elevation", correction.elevationDeg},
          {"azimuth", correction.azimuthDeg},
          {"correction1", correction.first},
          {"correction2", correction.second}};
}

}  // namespace

void RunPcc(ComponentSession& session, const Invocation& invocation, std::ostream& out) {
  const Held<NyAntenna> antenna = FindAntenna(session.Factory(), invocation);
  const std::string name = AntennaName(*antenna.Get());
  if (!invocation.grid) {
    const Correction correction =
        Correct(*antenna.Get(), session, *invocation.elevationDeg, *invocation.azimuthDeg);
    if (invocation.json) {
      nlohmann::json document = ToJson(correction);
      document["antenna"] = name;
      PrintJson(out, document);
      return;
    }
    out << name << " at elevation " << Fixed(correction.elevationDeg, 2) << " deg, azimuth "
        << Fixed(correction.azimuthDeg, 2) << " deg:\n"
        << "correction1 " << Fixed(correction.first, kCorrectionDecimals) << " m\n"
        << "correction2 " << Fixed(correction.second, kCorrectionDecimals) << " m\n";
    return;
  }
  const std::vector<Correction> grid = CorrectGrid(*antenna.Get(), session, invocation.stepDeg);
  if (invocation.json) {
    nlohmann::json points = nlohmann::json::array();
    for (const Correction& correction : grid) points.push_back(ToJson(correction));
    PrintJson(out, {{"antenna", name}, {"step", invocation.stepDeg}, {"points", points}});
    return;
  }
  out << name << ": corrections in metres\n"
      << "elevation  azimuth  correction1  correction2\n";
  for (const Correction& correction : grid) {
    out << Fixed(correction.elevationDeg, 2) << "  " << Fixed(correction.azimuthDeg, 2) << "  "
        << Fixed(correction.first, kCorrectionDecimals) << "  "
        << Fixed(correction.second, kCorrectionDecimals) << '\n';
  }
}

}  // namespace app
