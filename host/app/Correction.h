// Correction: what pcc gives for one direction of arrival, one value per
// frequency (the correction, or with --variation the variation alone), and
// its two printed forms: a row of the text table (pcc --grid and pcc
// --input) and a JSON point. Angles are degrees (elevation above the
// horizon, azimuth clockwise from north), as asked for; values are metres.
#ifndef ANTFAC_HOST_APP_CORRECTION_H
#define ANTFAC_HOST_APP_CORRECTION_H

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Corrections are printed to the micrometre: finer than any calibration.
constexpr int kCorrectionDecimals = 6;

struct Correction {
  double elevationDeg;
  double azimuthDeg;
  // One per frequency of the command's codes, in their order; nothing for
  // a frequency the calibration lacks.
  std::vector<std::optional<double>> values;
};

// "ELEVATION  AZIMUTH  VALUE1  VALUE2\n" with two decimals for the angles,
// kCorrectionDecimals for the values and "-" for a missing one. Always one
// whole line, however large the numbers (an azimuth of 1e308 has 309
// digits).
std::string CorrectionRow(const Correction& correction);

// {"elevation", "azimuth", `key`: {CODE: value or null, ...}}, with `codes`
// naming the values in order.
nlohmann::json CorrectionJson(const Correction& correction, const std::vector<std::string>& codes, const char* key);

}  // namespace app

#endif  // ANTFAC_HOST_APP_CORRECTION_H
