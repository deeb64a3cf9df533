// The phase-centre look-up of one frequency's grid: the bilinear
// interpolation and the correction that the plug-in computes for a grid
// from the sixteen operations, step for step, in the same double operations
// and order, so that where the plug-in's grid and a frequency's grid are
// the same (whole-degree steps), both give the same bits. Directions are in
// radians, the plug-in's unit: elevation above the horizon (for a satellite,
// 90 degrees minus the nadir angle) and azimuth clockwise from north.
#ifndef ANTDB_SRC_GRIDINTERPOLATION_H
#define ANTDB_SRC_GRIDINTERPOLATION_H

#include <array>
#include <cstddef>

#include "Calibration.h"
#include "antdb/PhaseModel.h"

namespace antdb {

inline constexpr double kRadiansPerDegree = 0.017453292519943295;  // pi / 180

// A grid as the interpolation reads it, whichever order its holder keeps:
// node (i, j), row i counted from the lowest elevation up and column j from
// azimuth 0, is values[i * rowStride + j * columnStride]. The view borrows
// the values; they outlive it.
struct GridNodes {
  const float* values = nullptr;   // node (0, 0)
  std::ptrdiff_t rowStride = 0;
  std::ptrdiff_t columnStride = 0;
  int rows = 0;                    // >= 1
  double elevEnd = 0.0;            // degrees, elevation of the last row
  double elevStep = 0.0;           // degrees, > 0
  int columns = 0;                 // azimuth columns (360 / azimuthStep + 1); 0: no azimuth term
  double azimuthStep = 0.0;        // degrees; meaningful when columns > 0
};

// The grid of a frequency in the file's terms (zenith nodes from ZEN1 down).
GridNodes NodesOf(const FrequencyCalibration& frequency);

// The grid of one frequency of a table's model (elevation rows from
// elevStart up). REQUIRES: frequency is model.first or model.second.
GridNodes NodesOf(const PhaseModel& model, const FrequencyModel& frequency);

// The interpolated variation in metres.
// REQUIRES: both angles finite.
double InterpolatedVariation(const GridNodes& grid, double elevation, double azimuth);

// The offset (north, east, up, millimetres) projected onto the direction, in
// metres, minus the variation. REQUIRES: both angles finite.
double PhaseCentreCorrection(const GridNodes& grid, const std::array<float, 3>& offsetMm, double elevation,
                             double azimuth);

}  // namespace antdb

#endif  // ANTDB_SRC_GRIDINTERPOLATION_H
