// Invocation: what the command line asked for, after parsing. Angles are in
// degrees here, as the user types them; heights are in the user's unit.
#ifndef ANTFAC_HOST_APP_INVOCATION_H
#define ANTFAC_HOST_APP_INVOCATION_H

#include <optional>
#include <string>
#include <vector>

#include "antfac/NyAntennaFactory.h"

namespace app {

// How an antenna argument is resolved through the factory.
enum class LookupKind { kAlias, kName, kNumber, kCode };

struct Invocation {
  // Global options.
  std::optional<std::string> database;  // --db: the database the component is started with
  int namingSystem = kNamingNone;       // --system
  // --table NAME|PREFIX|INDEX|auto; "auto" is kAutoTable. Without it, or
  // with auto, a command that needs an antenna's calibration takes the first
  // table that holds it when the current one does not; a name or index pins
  // the table.
  std::optional<std::string> table;
  bool json = false;                    // --json
  LookupKind lookup = LookupKind::kAlias;  // --by
  std::optional<std::string> suffix;       // --suffix
  // --radome-fallback: a missing radome falls back to radome NONE, with a
  // warning.
  bool radomeFallback = false;

  // The command and its arguments; only those of `command` are meaningful.
  std::string command;
  std::string antenna;  // empty only for pcc --input, whose lines then name it
  // --frequencies F1[,F2] of show, pcc, plot and rinex: ANTEX frequency codes
  // ("R01", "R02"), checked; empty: the table's own pair.
  std::vector<std::string> frequencies;
  double height = 0.0;
  // --method: a method id, 255 for the phase-centre entry or -1 for the
  // antenna's default method; required by slant and convert.
  std::optional<int> method;
  bool methodRecord = false;      // convert --method-record
  std::optional<double> elevationDeg;  // pcc --el, degrees above the horizon
  std::optional<double> azimuthDeg;    // pcc --az, degrees clockwise from north
  bool grid = false;                   // pcc --grid
  double stepDeg = 10.0;               // pcc --step, degrees, kMinGridStepDeg to 90
  std::optional<std::string> input;    // pcc --input FILE, "-" for standard input
  bool clamp = false;                  // pcc --clamp: an elevation outside the calibration takes its edge
  bool offset = false;                 // pcc --offset: print each frequency's offset vector
  bool variation = false;              // pcc --variation: the variation alone, not the correction
  bool namesOnly = false;              // list --names: the names alone, one a line
  std::optional<std::string> match;    // list --match PATTERN
  std::string path;                    // check-db PATH, rinex FILE
  bool strict = false;                 // check-db --strict: warnings fail too
  std::string out;                     // plot --out
};

// The smallest pcc --step: the grid it gives has 901 x 3600 points.
constexpr double kMinGridStepDeg = 0.1;

// The --table value that picks the first table holding the antenna.
constexpr const char kAutoTable[] = "auto";

// The naming system's name as the factory knows it, "none" for no system.
const char* NamingSystemLabel(int namingSystem);

// Whether a name or index given with --table pins the table, so that no
// other table is taken for an antenna that the pinned one lacks.
inline bool TablePinned(const Invocation& invocation) {
  return invocation.table && *invocation.table != kAutoTable;
}

}  // namespace app

#endif  // ANTFAC_HOST_APP_INVOCATION_H
