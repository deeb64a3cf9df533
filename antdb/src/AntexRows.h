// The data rows of an ANTEX frequency section, read in one pass where they
// are in the form the format writes them: each row an 8-byte head (the
// NOAZI row's "   NOAZI", an azimuth row's F8.1 azimuth) and then F8.2
// values, one per zenith node, nothing after them but its line end. The
// bytes are split into rows, checked and made floats in that pass, four
// values at a time in SSE2 registers. A section that is not in that form
// (any other spacing or number form, a wrong azimuth, a NUL byte, a line
// count that differs) is not read here: the caller reads it the general
// way, which accepts more and reports what is wrong.
#ifndef ANTDB_SRC_ANTEXROWS_H
#define ANTDB_SRC_ANTEXROWS_H

#include <cstddef>
#include <string_view>

namespace antdb {

// A data row's head (3X,A5 or F8.1) and each of its values (F8.2), in bytes.
constexpr int kRowHeadWidth = 8;
constexpr int kRowValueWidth = 8;

// What ReadAntexRows may touch past what it is given: bytes read past the
// rows' text (whose values are not used), floats written past the rows'
// values.
constexpr std::size_t kAntexRowsReadPast = 32;
constexpr std::size_t kAntexRowsWritePast = 3;

// The layout that one frequency section's rows must have.
struct AntexRowLayout {
  int rowCount = 0;     // the NOAZI row, then the azimuth rows
  int valuesPerRow = 0;
  double dazi = 0.0;    // azimuth row k (1-based) is for (k - 1) * dazi degrees, within 0.05
};

// Reads the `layout.rowCount` rows that are all of `rows` (line ends as
// LineScanner reads them: LF or CR LF, the last one's may be missing) into
// `values`, row after row, each row's values in file order. Each value is
// the float nearest the field's decimal, the value that the double
// ParseNumber gives it has as a float. False, with `values` unspecified,
// when the rows are not in the form above or not exactly that many.
// REQUIRES: the kAntexRowsReadPast bytes after `rows` may be read; `values`
// holds rowCount * valuesPerRow + kAntexRowsWritePast floats; rowCount >= 1
// and valuesPerRow >= 1.
bool ReadAntexRows(std::string_view rows, const AntexRowLayout& layout, float* values);

}  // namespace antdb

#endif  // ANTDB_SRC_ANTEXROWS_H
