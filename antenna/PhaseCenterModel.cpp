// The phase-centre model of an antenna: the grid kept for the library's
// current phase-centre table, its bilinear interpolation and the corrections.
//
// The arithmetic follows one fixed order, in double, so that every build gives
// the same bits; this file is compiled without floating-point contraction.
// The two frequencies are computed side by side, in the two lanes of a pair
// of doubles: each lane makes exactly the double operations, in exactly the
// order, of the one-frequency formula.
//
// A request is the hot path: it makes no calls but the library's
// PcvGetCurrentTable and the sines and cosines, and allocates nothing.
#include "antenna/PhaseCenterModel.h"

#include <cmath>
#include <cstdint>

#include "antenna/CAntenna.h"
#include "antenna/CurrentTable.h"
#include "antenna/VariationGrid.h"
#include "binding/PcvOperations.h"
#include "platform/CodePage.h"
#include "platform/CompilerHints.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;  // 180 / pi
constexpr double kFullCircle = 360.0;                    // degrees
constexpr double kMetresPerMillimetre = 0.001;
constexpr int kNameBytes = kCurrentTableNameMax + 1;      // a held name with its NUL

// The name compared when PcvGetCurrentTable fails: the empty text, as wide
// as the library's buffer.
constexpr char kNoTableName[kCurrentTableNameSize] = {};

// ReduceGridAngle with its common case inline: an angle within the period is
// its degrees, which is what ReduceGridAngle gives for it too.
inline double GridAngle(double radians, double period) {
  const double degrees = std::fabs(radians * kDegreesPerRadian);
  return degrees <= period ? degrees : ReduceGridAngle(radians, period);
}

// strncmp(current, held, n) == 0 for any n beyond held's terminator, without
// a library call: stops at the first difference or at held's NUL (within 21
// bytes), so neither buffer is read past its end.
bool SameTableName(const char* current, const char* held) {
  for (int i = 0;; ++i) {
    if (current[i] != held[i]) return false;
    if (held[i] == '\0') return true;
  }
}

// The table has changed to `current`: it becomes the held name, and the old
// grid is dropped.
void NoteTableChange(const char* current, char (&tableName)[kNameBytes], HeldGrid** grid) {
  platform::BoundedCopy(tableName, current, sizeof tableName);
  DiscardGrid(grid);
}

// IsTableUnchanged on the antenna's fields. A failing PcvGetCurrentTable
// (QueryCurrentTable null) counts as the empty table name: it is compared and
// recorded like any other name.
inline bool TableUnchanged(char (&tableName)[kNameBytes], HeldGrid** grid) {
  const char* current = QueryCurrentTable();
  if (current == nullptr) current = kNoTableName;
  // tableName is always NUL-terminated, and so is the library's buffer.
  if (SameTableName(current, tableName)) return true;
  NoteTableChange(current, tableName, grid);
  return false;
}

// The load after a table change (grid is null): one attempt. A header that
// breaks the grid's invariants, or memory that cannot be had for the copy,
// leaves the antenna without a grid under this table, like a failed load.
bool LoadVariationGrid(const AntennaRecord& record, HeldGrid** grid, GridLookup* lookup) {
  if (pcvlib::CallPcvCheckVariation(&record) != 0) return false;
  PhaseGridRecord library{};
  if (pcvlib::CallPcvGetVariationGrid(&record, &library) != 0) return false;
  *grid = CopyVariationGrid(library, lookup);
  return *grid != nullptr;
}

// EnsureVariationGrid on the antenna's fields.
inline bool EnsureGrid(const AntennaRecord& record, char (&tableName)[kNameBytes], HeldGrid** grid,
                       GridLookup* lookup) {
  if (TableUnchanged(tableName, grid)) return *grid != nullptr;
  return LoadVariationGrid(record, grid, lookup);
}

// Two doubles, one per frequency: [frequency 1, frequency 2].
using Pair = platform::DoublePair;
using Bits = platform::DoublePairBits;

inline Pair Both(double x) { return Pair{x, x}; }

constexpr Pair kMetresPerMillimetreBoth = {kMetresPerMillimetre, kMetresPerMillimetre};

// A pair of the look-up's float offsets, each widened to double.
inline Pair PairOf(const float (&values)[2]) { return Pair{values[0], values[1]}; }

// The interpolation of InterpolateVariation on the values `pairs` with the
// look-up `m`, both frequencies at once; inline, so that a correction makes
// no call for it.
inline Pair Interpolate(const GridLookup& m, const float* pairs, double elevation, double azimuth) {
  // Degrees, by absolute value: a negative angle looks up its mirror.
  const double e = GridAngle(elevation, m.elevEnd);

  const int32_t r = static_cast<int32_t>((e - m.elevStart) / m.elevStep);
  const int i0 = r < 0 ? 0 : r;
  int i1 = r + 1 < 0 ? 0 : r + 1;
  if (i1 > m.lastRow) i1 = i0;

  // Without columns the azimuth plays no part: it is neither reduced nor
  // divided (with a step of 0 it would be set to 0 and then not read).
  int j0 = 0;
  int j1 = 0;
  double u = 0.0;
  if (m.hasColumns) {
    const double a = GridAngle(azimuth, kFullCircle);
    j0 = static_cast<int>(a / m.azimuthStep);
    j1 = j0 + 1;
    u = (a - j0 * m.azimuthStep) / m.azimuthStep;
  }
  const double t = (e - (i1 - 1) * m.elevStep - m.elevStart) / m.elevStep;

  // Lane 1 reads the first frequency's value, lane 2 the second's (or the
  // first's again, when there is none: that lane is cleared at the end).
  const int columns = m.columns;
  auto corner = [&](int index) { return Pair{pairs[2 * index], pairs[2 * index + 1]}; };
  const Pair v00 = corner(i0 * columns + j0);
  const Pair v10 = corner(i1 * columns + j0);
  // Column j1 can lie one past the row (at or beyond the last column's
  // azimuth). With u = 0 its values count as 0.0 and are not read; with u > 0
  // (a step that does not divide 360) the upper column is column 0, since 360
  // degrees is 0 degrees.
  Pair v01 = Both(0.0);
  Pair v11 = Both(0.0);
  if (j1 < columns) {
    v01 = corner(i0 * columns + j1);
    v11 = corner(i1 * columns + j1);
  } else if (u != 0.0) {
    v01 = corner(i0 * columns);
    v11 = corner(i1 * columns);
  }
  const Pair wu = Both(u);
  const Pair wt = Both(t);
  const Pair restU = Both(1.0 - u);
  const Pair restT = Both(1.0 - t);
  const Pair variation = kMetresPerMillimetreBoth *
                         (restU * v10 * wt + restT * v01 * wu + v11 * wt * wu + restU * restT * v00);
  // Without a second grid, *variation2 is 0.0: the second lane's bits cleared.
  const Bits mask = {-1, m.hasSecondGrid ? -1 : 0};
  return Pair(Bits(variation) & mask);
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

bool CAntenna::IsTableUnchanged() { return TableUnchanged(tableName, &grid); }

bool CAntenna::EnsureVariationGrid() { return EnsureGrid(record, tableName, &grid, &lookup); }

void CAntenna::InterpolateVariation(double elevation, double azimuth, double* variation1,
                                    double* variation2) const {
  const Pair variation = Interpolate(lookup, GridValues(grid), elevation, azimuth);
  *variation1 = variation[0];
  *variation2 = variation[1];
}

// Offsets (north, east, up; millimetres) projected onto the direction, in
// metres, minus the interpolated variation. The projection uses the angles
// as passed, neither made absolute nor reduced. A non-finite angle has no
// direction: -1, outputs untouched, and the grid is not looked at.
int CAntenna::GetPhaseCenterCorrection(double elevation, double azimuth, double* correction1,
                                       double* correction2) {
  // x - x is 0 for a finite x and NaN otherwise: one test for both angles.
  const double zeroIfFinite = (elevation - elevation) + (azimuth - azimuth);
  if (zeroIfFinite != zeroIfFinite) return -1;
  // The sines and cosines depend on the angles alone. Each call of the C
  // library's waits for the work before it to finish (it reads the
  // floating-point control word), so the table check and the look-up go
  // between the two, where they overlap the azimuth's, the longer one.
  const double cosAzimuth = std::cos(azimuth);
  const double sinAzimuth = std::sin(azimuth);
  if (!EnsureGrid(record, tableName, &grid, &lookup)) return -1;
  const GridLookup& m = lookup;
  const Pair variation = Interpolate(m, GridValues(grid), elevation, azimuth);
  const double cosElevation = std::cos(elevation);
  const double sinElevation = std::sin(elevation);
  const Pair horizontal =
      (PairOf(m.north) * Both(cosAzimuth) + PairOf(m.east) * Both(sinAzimuth)) * kMetresPerMillimetreBoth;
  const Pair correction = horizontal * Both(cosElevation) +
                          (PairOf(m.up) * Both(sinElevation) * kMetresPerMillimetreBoth - variation);
  *correction1 = correction[0];
  *correction2 = correction[1];
  return 0;
}

int CAntenna::HasVariationGrid(bool* result) {
  EnsureVariationGrid();
  *result = grid != nullptr;
  return 0;
}
