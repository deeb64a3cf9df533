#include "host/app/ModelDirection.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
constexpr double kMetresPerMillimetre = 0.001;

double ValueAt(const antdb::PhaseModel& model, const antdb::FrequencyModel& frequency, int row, int column) {
  return frequency.valuesMm[static_cast<std::size_t>(row * model.columns + column)];
}

}  // namespace

std::optional<ModelAngles> IntoRange(const antdb::PhaseModel& model, double elevationDeg, double azimuthDeg,
                                     bool clamp) {
  ModelAngles angles;
  angles.azimuthDeg = std::fmod(azimuthDeg, 360.0);
  if (angles.azimuthDeg < 0.0) angles.azimuthDeg += 360.0;
  // -1e-300 modulo 360 is 360 once added back: that is 0 degrees.
  if (angles.azimuthDeg >= 360.0) angles.azimuthDeg = 0.0;
  const double low = model.elevStart;
  const double high = model.elevEnd;
  angles.elevationDeg = elevationDeg;
  if (elevationDeg < low || elevationDeg > high) {
    if (!clamp) return std::nullopt;
    angles.elevationDeg = std::clamp(elevationDeg, low, high);
    angles.clamped = true;
  }
  return angles;
}

std::string ElevationRangeText(const antdb::PhaseModel& model) {
  return "elevations " + std::to_string(model.elevStart) + " to " + std::to_string(model.elevEnd) + " deg";
}

double VariationAt(const antdb::PhaseModel& model, const antdb::FrequencyModel& frequency, const ModelAngles& at) {
  const double rowPosition = (at.elevationDeg - model.elevStart) / model.elevStep;
  const int row0 = std::min(static_cast<int>(rowPosition), model.rows - 1);
  const int row1 = std::min(row0 + 1, model.rows - 1);
  const double t = rowPosition - row0;
  int column0 = 0;
  int column1 = 0;
  double u = 0.0;
  if (model.columns > 1) {
    const double columnPosition = at.azimuthDeg / model.azimuthStep;
    column0 = std::min(static_cast<int>(columnPosition), model.columns - 1);
    // Past the last column (a step that does not divide 360) the next one
    // is column 0, since 360 degrees is 0 degrees, as the component reads it.
    column1 = column0 + 1 < model.columns ? column0 + 1 : 0;
    u = columnPosition - column0;
  }
  const double low = (1.0 - u) * ValueAt(model, frequency, row0, column0) + u * ValueAt(model, frequency, row0, column1);
  const double high = (1.0 - u) * ValueAt(model, frequency, row1, column0) + u * ValueAt(model, frequency, row1, column1);
  return kMetresPerMillimetre * ((1.0 - t) * low + t * high);
}

double CorrectionAt(const antdb::PhaseModel& model, const antdb::FrequencyModel& frequency, const ModelAngles& at) {
  const double elevation = at.elevationDeg * kRadiansPerDegree;
  const double azimuth = at.azimuthDeg * kRadiansPerDegree;
  const auto& offset = frequency.offsetNeuMm;
  const double projected = (offset[0] * std::cos(azimuth) + offset[1] * std::sin(azimuth)) * std::cos(elevation) +
                           offset[2] * std::sin(elevation);
  return kMetresPerMillimetre * projected - VariationAt(model, frequency, at);
}

}  // namespace app
