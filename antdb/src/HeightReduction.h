// The vertical height of the antenna reference point from a height measured
// with a method of radius r, slant offset a and vertical offset v (all in the
// unit of the height): s = h + a; with r > 0 the vertical leg of the slant,
// sqrt(s*s - r*r), negated for s < 0; with r <= 0 s itself; then minus v.
#ifndef ANTDB_SRC_HEIGHTREDUCTION_H
#define ANTDB_SRC_HEIGHTREDUCTION_H

namespace antdb {

// Returns false, *result untouched, when the slant is shorter than the
// radius (s*s - r*r negative or not a number) or the result is not finite.
bool ReduceHeight(double height, double horizontalRadius, double verticalOffset, double slantOffset,
                  double* result);

}  // namespace antdb

#endif  // ANTDB_SRC_HEIGHTREDUCTION_H
