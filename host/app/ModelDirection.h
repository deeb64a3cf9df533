// A direction of arrival against an antenna's phase-centre model, brought
// into the calibration's range before the model is read there (by the
// library's antdb::VariationAt and antdb::CorrectionAt, for what the
// component does not give: the variation alone; the frequencies of a pair
// that is not the table's own). Angles are degrees, elevation above the
// horizon and azimuth clockwise from north.
#ifndef ANTFAC_HOST_APP_MODELDIRECTION_H
#define ANTFAC_HOST_APP_MODELDIRECTION_H

#include <optional>
#include <string>

#include "antdb/PhaseModel.h"

namespace app {

struct ModelAngles {
  double elevationDeg = 0.0;  // within [elevStart, elevEnd] of the model
  double azimuthDeg = 0.0;    // within [0, 360)
  bool clamped = false;       // the elevation asked for was outside and took the nearest edge
};

// The direction as the model is read at it: the azimuth modulo 360, and the
// elevation as it is when the calibration covers it. An elevation outside
// gives nothing, or with `clamp` the nearest edge of the range.
// REQUIRES: both angles are finite.
std::optional<ModelAngles> IntoRange(const antdb::PhaseModel& model, double elevationDeg, double azimuthDeg,
                                     bool clamp);

// "elevations 10 to 90 deg": the range for messages.
std::string ElevationRangeText(const antdb::PhaseModel& model);

}  // namespace app

#endif  // ANTFAC_HOST_APP_MODELDIRECTION_H
