/*
 * Tests angles for whole degrees and tries multipliers upward, so the first that fits is the
 * smallest.
 */
#include "WholeDegrees.h"

#include <cmath>

namespace antdb {
namespace {
constexpr double kTolerance = 1e-6;  // far below the 0.1-degree resolution of ANTEX angles
}  // namespace

bool IsWholeDegrees(double value, int* whole) {
  // The bound keeps the cast to int in range.
  if (!std::isfinite(value) || std::fabs(value) > 1e6) return false;
  const double rounded = std::round(value);
  if (std::fabs(value - rounded) > kTolerance) return false;
  *whole = static_cast<int>(rounded);
  return true;
}

int WholeDegreeFactor(double step) {
  // Written negated so that NaN gives 0 too.
  if (!(step > 0.0)) return 0;
  for (int k = 1; k <= kMaxFactor; ++k) {
    int whole = 0;
    // A step of 2.5 fails at k = 1 and gives 2 (5 degrees). A tiny step rounds to 0 within the
    // tolerance, hence `whole > 0`.
    if (IsWholeDegrees(k * step, &whole) && whole > 0) return k;
  }
  return 0;
}

}  // namespace antdb
