// Bringing ANTEX angle steps to the whole degrees of the library's grids.
// A step that is not a whole number of degrees (2.5, 0.5) is handled by
// keeping every k-th node, the smallest k for which k * step is a whole
// number of degrees: the kept values are the file's own values at those
// nodes, nothing is interpolated. Steps for which no k up to kMaxFactor
// works are refused.
#ifndef ANTDB_SRC_WHOLEDEGREES_H
#define ANTDB_SRC_WHOLEDEGREES_H

namespace antdb {

constexpr int kMaxFactor = 100;

// True when `value` is within a small tolerance of a whole number of
// degrees (ANTEX writes angles with one decimal); sets *whole to it.
bool IsWholeDegrees(double value, int* whole);

// The smallest k in 1..kMaxFactor with k * step whole; 0 when none exists
// or step is not positive.
int WholeDegreeFactor(double step);

}  // namespace antdb

#endif  // ANTDB_SRC_WHOLEDEGREES_H
