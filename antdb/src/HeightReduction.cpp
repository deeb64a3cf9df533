#include "HeightReduction.h"

#include <cmath>

namespace antdb {

bool ReduceHeight(double height, double horizontalRadius, double verticalOffset, double slantOffset,
                  double* result) {
  const double s = height + slantOffset;
  double vertical = s;
  if (horizontalRadius > 0.0) {
    const double q = s * s - horizontalRadius * horizontalRadius;
    if (!(q >= 0.0)) return false;
    vertical = s < 0.0 ? -std::sqrt(q) : std::sqrt(q);
  }
  const double reduced = vertical - verticalOffset;
  // A NaN or infinite height (or geometry) would otherwise come back as a
  // successful result.
  if (!std::isfinite(reduced)) return false;
  *result = reduced;
  return true;
}

}  // namespace antdb
