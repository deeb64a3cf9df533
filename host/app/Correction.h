// Correction: the phase-centre corrections of both frequencies for one
// direction of arrival, and its two printed forms: a row of the text table
// (pcc --grid and pcc --input) and a JSON point. Angles are degrees
// (elevation above the horizon, azimuth clockwise from north); corrections
// are metres.
#ifndef ANTFAC_HOST_APP_CORRECTION_H
#define ANTFAC_HOST_APP_CORRECTION_H

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace app {

// Corrections are printed to the micrometre: finer than any calibration.
constexpr int kCorrectionDecimals = 6;

struct Correction {
  double elevationDeg;
  double azimuthDeg;
  double first;                  // metres
  std::optional<double> second;  // metres; nothing when the model lacks it
};

// "ELEVATION  AZIMUTH  CORRECTION1  CORRECTION2\n" with two decimals for the
// angles, kCorrectionDecimals for the corrections and "-" for a missing
// second frequency. Always one whole line, however large the numbers (an
// azimuth of 1e308 has 309 digits).
std::string CorrectionRow(const Correction& correction);

// {"elevation", "azimuth", "correction1", "correction2"}; correction2 is
// null when the model lacks the second frequency.
nlohmann::json CorrectionJson(const Correction& correction);

}  // namespace app

#endif  // ANTFAC_HOST_APP_CORRECTION_H
