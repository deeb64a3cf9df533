// Ownership of an antenna's phase-centre grid: the header and its one or two
// value arrays (float, millimetres), with the look-up's copy of the values
// (GridLookup::pairs), are allocated together, as one block with the arrays
// after the header, by CopyVariationGrid and freed together by DiscardGrid.
// A grid made here never points at the library's arrays.
//
// Array layout: row i (elevation elevStart + i * elevStep degrees) and column
// j (azimuth j * azimuthStep degrees, clockwise from north) at index
// i * GridColumns + j, for rows 0..GridLastRow.
#ifndef ANTFAC_ANTENNA_VARIATIONGRID_H
#define ANTFAC_ANTENNA_VARIATIONGRID_H

#include "pcvlib/PcvRecords.h"

// True when the header keeps the grid's invariants: elevStep > 0,
// elevEnd > 0, elevEnd >= elevStart, and grid1 (and grid2 when
// hasSecondGrid is non-zero) not null.
bool IsValidGridHeader(const PhaseGridRecord& header);

// The index of the last row, (elevEnd - elevStart) / elevStep.
// REQUIRES: IsValidGridHeader(header).
int GridLastRow(const PhaseGridRecord& header);

// The number of columns: 360 / azimuthStep + 1, or 1 when azimuthStep <= 0.
int GridColumns(const PhaseGridRecord& header);

// The header's numbers as a request reads them, taken once when the grid is
// loaded, so that a request converts and divides no integers. Index 0 of a
// pair is the first frequency, index 1 the second.
struct GridLookup {
  double elevStart = 0.0;  // the header's whole degrees, as double
  double elevEnd = 0.0;
  double elevStep = 0.0;
  double azimuthStep = 0.0;
  double north[2] = {};  // offset1 and offset2, millimetres, as double
  double east[2] = {};
  double up[2] = {};
  // Both frequencies' values side by side, node after node: pairs[2 * n] is
  // grid1[n], pairs[2 * n + 1] grid2[n], or grid1[n] again where there is
  // no second grid: the second frequency's look-up then reads the first's
  // values, and its result is cleared with laneMask, which keeps every bit
  // of the first and, where there is a second grid, of the second. A
  // correction reads its four nodes of both frequencies from two runs of 16
  // bytes, not four runs of 8 in two arrays: over many antennas, where the
  // grids are not in the caches, half the misses.
  const float* pairs = nullptr;
  long long laneMask[2] = {};
  int lastRow = 0;  // GridLastRow
  int columns = 1;  // GridColumns
  bool hasColumns = false;  // azimuthStep > 0
};

// A grid that an antenna holds: the library's header, whose grid1 and grid2
// point to the antenna's own copies, followed in its block by the values.
struct HeldGrid {
  PhaseGridRecord header;
};

// A copy of `source` with copies of its value arrays (grid2 null when
// hasSecondGrid is 0), owned by the caller and freed with DiscardGrid, and
// in *lookup the numbers of its look-up, which point into it (the antenna
// keeps them beside its grid pointer, so that a correction reads them
// without following that pointer first: over many antennas, one cache miss
// that waits for another fewer). Null when the header breaks the invariants
// or memory for the copies cannot be obtained; then nothing is kept,
// *lookup is untouched and the library's arrays are untouched.
HeldGrid* CopyVariationGrid(const PhaseGridRecord& source, GridLookup* lookup);

// Frees the header with its arrays and sets *holder to null. A null
// *holder is left alone.
void DiscardGrid(HeldGrid** holder);

#endif  // ANTFAC_ANTENNA_VARIATIONGRID_H
