// The phase-centre look-up of one frequency of a Calibration: the bilinear
// interpolation and the correction that the plug-in computes for a grid
// from the sixteen operations, step for step, in the same double operations
// and order, so that where the plug-in's grid and a frequency's grid are
// the same (whole-degree steps), both give the same bits. Directions are in
// radians, the plug-in's unit: elevation above the horizon (for a satellite,
// 90 degrees minus the nadir angle) and azimuth clockwise from north.
#ifndef ANTDB_SRC_GRIDINTERPOLATION_H
#define ANTDB_SRC_GRIDINTERPOLATION_H

#include "Calibration.h"

namespace antdb {

// The interpolated variation in metres.
// REQUIRES: both angles finite.
double InterpolatedVariation(const FrequencyCalibration& frequency, double elevation, double azimuth);

// The offset projected onto the direction, in metres, minus the variation.
// REQUIRES: both angles finite.
double PhaseCentreCorrection(const FrequencyCalibration& frequency, double elevation, double azimuth);

}  // namespace antdb

#endif  // ANTDB_SRC_GRIDINTERPOLATION_H
