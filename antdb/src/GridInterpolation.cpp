// Compiled without floating-point contraction (antdb/CMakeLists.txt): a fused
// multiply-add would change the last bits against the plug-in's.
#include "GridInterpolation.h"

#include <cmath>
#include <cstdint>

namespace antdb {
namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;  // 180 / pi
constexpr double kFullCircle = 360.0;                    // degrees
constexpr double kMetresPerMillimetre = 0.001;

// |radians| in degrees, brought into [0, period] as subtracting the period
// while the angle exceeds it would: an exact multiple stays at the period, a
// negative angle counts by its absolute value. Subtracting whole degrees
// from an angle below 2^53 degrees is exact, so fmod's remainder is what the
// subtraction leaves; an angle whose degrees overflow is reduced in radians.
double GridAngle(double radians, double period) {
  double degrees = std::fabs(radians * kDegreesPerRadian);
  if (degrees <= period) return degrees;
  if (std::isinf(degrees)) degrees = std::fmod(std::fabs(radians), period / kDegreesPerRadian) * kDegreesPerRadian;
  if (degrees > period) {
    degrees = std::fmod(degrees, period);
    if (degrees == 0.0) degrees = period;
  }
  return degrees;
}

}  // namespace

GridNodes NodesOf(const FrequencyCalibration& f) {
  const std::size_t last = static_cast<std::size_t>(f.zenithCount - 1);
  GridNodes grid;
  // Row i is zenith node last - i: the rows run backwards through the
  // file's zenith order.
  grid.values = f.azimuthCount > 0 ? &f.azimuthMm[last] : &f.noaziMm[last];
  grid.rowStride = -1;
  grid.columnStride = f.zenithCount;
  grid.rows = f.zenithCount;
  grid.elevEnd = 90.0 - f.zen1;
  grid.elevStep = f.dzen;
  grid.columns = f.azimuthCount;
  grid.azimuthStep = f.dazi;
  return grid;
}

GridNodes NodesOf(const PhaseModel& model, const FrequencyModel& frequency) {
  GridNodes grid;
  grid.values = frequency.valuesMm.data();
  grid.rowStride = model.columns;
  grid.columnStride = 1;
  grid.rows = model.rows;
  grid.elevEnd = model.elevEnd;
  grid.elevStep = model.elevStep;
  grid.columns = model.azimuthStep > 0 ? model.columns : 0;
  grid.azimuthStep = model.azimuthStep;
  return grid;
}

double InterpolatedVariation(const GridNodes& grid, double elevation, double azimuth) {
  const int lastRow = grid.rows - 1;
  const double elevEnd = grid.elevEnd;
  const double elevStep = grid.elevStep;
  const double elevStart = elevEnd - lastRow * elevStep;
  const double e = GridAngle(elevation, elevEnd);

  const int32_t r = static_cast<int32_t>((e - elevStart) / elevStep);
  const int i0 = r < 0 ? 0 : r;
  int i1 = r + 1 < 0 ? 0 : r + 1;
  if (i1 > lastRow) i1 = i0;

  int j0 = 0;
  int j1 = 0;
  double u = 0.0;
  const int columns = grid.columns > 0 ? grid.columns : 1;
  if (grid.columns > 0) {
    const double a = GridAngle(azimuth, kFullCircle);
    j0 = static_cast<int>(a / grid.azimuthStep);
    j1 = j0 + 1;
    u = (a - j0 * grid.azimuthStep) / grid.azimuthStep;
  }
  const double t = (e - (i1 - 1) * elevStep - elevStart) / elevStep;

  auto v = [&grid](int i, int j) -> double { return grid.values[i * grid.rowStride + j * grid.columnStride]; };
  const double v00 = v(i0, j0);
  const double v10 = v(i1, j0);
  // Column j1 lies past the last one at 360 degrees: with u = 0 it counts as
  // 0.0 and is not read; otherwise it is column 0 (360 degrees is 0).
  double v01 = 0.0;
  double v11 = 0.0;
  if (j1 < columns) {
    v01 = v(i0, j1);
    v11 = v(i1, j1);
  } else if (u != 0.0) {
    v01 = v(i0, 0);
    v11 = v(i1, 0);
  }
  return kMetresPerMillimetre *
         ((1.0 - u) * v10 * t + (1.0 - t) * v01 * u + v11 * t * u + (1.0 - u) * (1.0 - t) * v00);
}

double PhaseCentreCorrection(const GridNodes& grid, const std::array<float, 3>& offsetMm, double elevation,
                             double azimuth) {
  const double north = offsetMm[0];
  const double east = offsetMm[1];
  const double up = offsetMm[2];
  const double variation = InterpolatedVariation(grid, elevation, azimuth);
  const double horizontal = (north * std::cos(azimuth) + east * std::sin(azimuth)) * kMetresPerMillimetre;
  return horizontal * std::cos(elevation) + (up * std::sin(elevation) * kMetresPerMillimetre - variation);
}

}  // namespace antdb
