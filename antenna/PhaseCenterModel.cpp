// The phase-centre model of an antenna: the grid kept for the library's
// current phase-centre table, its bilinear interpolation and the corrections.
//
// The arithmetic follows one fixed order, in double, so that every build gives
// the same bits; this file is compiled without floating-point contraction.
#include "antenna/PhaseCenterModel.h"

#include <cmath>

#include "antenna/CAntenna.h"
#include "antenna/CurrentTable.h"
#include "antenna/VariationGrid.h"
#include "pcvlib/PcvOperations.h"
#include "platform/CodePage.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;  // 180 / pi
constexpr double kFullCircle = 360.0;                    // degrees
constexpr double kMetresPerMillimetre = 0.001;

// ReduceGridAngle with its common case inline: an angle within the period is
// its degrees, which is what ReduceGridAngle gives for it too.
inline double GridAngle(double radians, double period) {
  const double degrees = std::fabs(radians * kDegreesPerRadian);
  return degrees <= period ? degrees : ReduceGridAngle(radians, period);
}

// strncmp(current, held, n) == 0 for any n beyond held's terminator, without
// a library call: stops at the first difference or at held's NUL (within 21
// bytes), so neither buffer is read past its end.
inline bool SameTableName(const char* current, const char* held) {
  for (int i = 0;; ++i) {
    if (current[i] != held[i]) return false;
    if (held[i] == '\0') return true;
  }
}

}  // namespace

// Subtracting a whole number of degrees from an angle below 2^53 degrees is
// exact, so the remainder of fmod is bit for bit what the repeated
// subtraction leaves, except on an exact multiple, which the subtraction
// leaves at the period itself.
double ReduceGridAngle(double radians, double period) {
  double degrees = std::fabs(radians * kDegreesPerRadian);
  if (std::isinf(degrees)) {
    degrees = std::fmod(std::fabs(radians), period / kDegreesPerRadian) * kDegreesPerRadian;
  }
  if (degrees > period) {
    degrees = std::fmod(degrees, period);
    if (degrees == 0.0) degrees = period;
  }
  return degrees;
}

// A failing PcvGetCurrentTable (QueryCurrentTable null) counts as the empty
// table name: it is compared and recorded like any other name.
bool CAntenna::IsTableUnchanged() {
  const char* current = QueryCurrentTable();
  if (current == nullptr) current = "";
  // tableName is always NUL-terminated, and so is the library's buffer.
  if (SameTableName(current, tableName)) return true;
  platform::BoundedCopy(tableName, current, sizeof tableName);
  DiscardGrid(&grid);
  return false;
}

// One load attempt per change of the current table. A header that breaks the
// grid's invariants, or memory that cannot be had for the copies, leaves the
// antenna without a grid under this table, like a failed load.
bool CAntenna::EnsureVariationGrid() {
  if (IsTableUnchanged()) return grid != nullptr;
  if (pcvlib::CallPcvCheckVariation(&record) != 0) return false;
  PhaseGridRecord library{};
  if (pcvlib::CallPcvGetVariationGrid(&record, &library) != 0) return false;
  grid = CopyVariationGrid(library);
  if (grid == nullptr) return false;
  gridLastRow = GridLastRow(*grid);
  gridColumns = GridColumns(*grid);
  return true;
}

namespace {

// The interpolation of InterpolateVariation on the grid `g`, whose last row
// and column count are given; inline, so that a correction makes no call
// for it.
__attribute__((always_inline)) inline void Interpolate(const PhaseGridRecord& g, int lastRow,
                                                       int columns, double elevation, double azimuth,
                                                       double* variation1, double* variation2) {
  const double elevStart = g.elevStart;
  const double elevStep = g.elevStep;
  const double azimuthStep = g.azimuthStep;

  // Degrees, by absolute value: a negative angle looks up its mirror.
  const double e = GridAngle(elevation, g.elevEnd);
  double a = GridAngle(azimuth, kFullCircle);
  if (g.azimuthStep == 0) a = 0.0;

  const double q = (e - elevStart) / elevStep;
  const int32_t r = static_cast<int32_t>(q);
  const int i0 = r < 0 ? 0 : r;
  int i1 = r + 1 < 0 ? 0 : r + 1;
  if (i1 > lastRow) i1 = i0;

  int j0 = 0;
  int j1 = 0;
  double u = 0.0;
  if (g.azimuthStep > 0) {
    j0 = static_cast<int>(a / azimuthStep);
    j1 = j0 + 1;
    u = (a - j0 * azimuthStep) / azimuthStep;
  }
  const double t = (e - (i1 - 1) * elevStep - elevStart) / elevStep;

  // Column j1 can lie one past the row (at or beyond the last column's
  // azimuth). With u = 0 its values count as 0.0 and are not read; with u > 0
  // (a step that does not divide 360) the upper column is column 0, since 360
  // degrees is 0 degrees.
  const bool upperOutside = j1 >= columns;
  const bool readUpper = !upperOutside || u != 0.0;
  const int upper = upperOutside ? 0 : j1;

  auto variation = [&](const float* values) {
    const double v00 = values[i0 * columns + j0];
    const double v10 = values[i1 * columns + j0];
    const double v01 = readUpper ? static_cast<double>(values[i0 * columns + upper]) : 0.0;
    const double v11 = readUpper ? static_cast<double>(values[i1 * columns + upper]) : 0.0;
    return kMetresPerMillimetre * ((1.0 - u) * v10 * t + (1.0 - t) * v01 * u + v11 * t * u +
                                   (1.0 - u) * (1.0 - t) * v00);
  };
  *variation1 = variation(g.grid1);
  *variation2 = g.hasSecondGrid != 0 ? variation(g.grid2) : 0.0;
}

}  // namespace

void CAntenna::InterpolateVariation(double elevation, double azimuth, double* variation1,
                                    double* variation2) const {
  Interpolate(*grid, gridLastRow, gridColumns, elevation, azimuth, variation1, variation2);
}

// Offsets (north, east, up; millimetres) projected onto the direction, in
// metres, minus the interpolated variation. The projection uses the angles
// as passed, neither made absolute nor reduced. A non-finite angle has no
// direction: -1, outputs untouched, and the grid is not looked at.
int CAntenna::GetPhaseCenterCorrection(double elevation, double azimuth, double* correction1,
                                       double* correction2) {
  if (!std::isfinite(elevation) || !std::isfinite(azimuth)) return -1;
  // The sines and cosines depend on the angles alone; started first, their
  // latency overlaps the table check and the interpolation.
  const double cosAzimuth = std::cos(azimuth);
  const double sinAzimuth = std::sin(azimuth);
  const double cosElevation = std::cos(elevation);
  const double sinElevation = std::sin(elevation);
  if (!EnsureVariationGrid()) return -1;
  double p1 = 0.0;
  double p2 = 0.0;
  Interpolate(*grid, gridLastRow, gridColumns, elevation, azimuth, &p1, &p2);
  auto correction = [&](const float (&offset)[3], double variation) {
    const double north = offset[0];
    const double east = offset[1];
    const double up = offset[2];
    const double h = (north * cosAzimuth + east * sinAzimuth) * kMetresPerMillimetre * cosElevation;
    return h + (up * sinElevation * kMetresPerMillimetre - variation);
  };
  *correction1 = correction(grid->offset1, p1);
  *correction2 = correction(grid->offset2, p2);
  return 0;
}

int CAntenna::HasVariationGrid(bool* result) {
  EnsureVariationGrid();
  *result = grid != nullptr;
  return 0;
}
