/*
 * Folds an azimuth into one turn and tests an elevation against the model's calibrated range,
 * before the model is read there.
 */
#include "host/app/ModelDirection.h"

#include <algorithm>
#include <cmath>

namespace app {

std::optional<ModelAngles> IntoRange(const antdb::PhaseModel& model, double elevationDeg, double azimuthDeg,
                                     bool clamp) {
  ModelAngles angles;
  // fmod keeps the sign of its first argument: 725 gives 5, while -30 stays -30 and becomes 330
  // below.
  angles.azimuthDeg = std::fmod(azimuthDeg, 360.0);
  if (angles.azimuthDeg < 0.0) angles.azimuthDeg += 360.0;
  // -1e-300 modulo 360 is 360 once added back: that is 0 degrees.
  if (angles.azimuthDeg >= 360.0) angles.azimuthDeg = 0.0;
  const double low = model.elevStart;
  const double high = model.elevEnd;
  angles.elevationDeg = elevationDeg;
  // Both edges count as inside, so 90 in a range of 0 to 90 is not marked clamped.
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

}  // namespace app
