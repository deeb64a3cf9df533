// Ownership of an antenna's phase-centre grid: the values of both
// frequencies side by side (float millimetres, as the library hands them
// over), one block of the grid arena (antenna/GridArena.h) allocated by
// CopyVariationGrid and freed by DiscardGrid.
// The antenna keeps the grid's look-up numbers beside its pointer to the
// block (GridLookup); a grid made here never points at the library's arrays.
//
// Node layout: row i (elevation elevStart + i * elevStep degrees) and column
// j (azimuth j * azimuthStep degrees, clockwise from north) is node
// n = i * GridColumns + j, for rows 0..GridLastRow. Value 2 * n of the block
// is the first frequency's value of node n, value 2 * n + 1 the second's, or
// the first's again where there is no second grid: the second frequency's
// look-up then reads the first's values, and its result is cleared (see
// GridLookup::hasSecondGrid). A correction reads its four nodes of both
// frequencies from two runs of 16 bytes.
#ifndef ANTFAC_ANTENNA_VARIATIONGRID_H
#define ANTFAC_ANTENNA_VARIATIONGRID_H

#include <cstdint>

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
// loaded, so that a request converts and divides no integers. The offsets
// are kept as the header has them (float) and widened to double where they
// are read, which gives the same doubles as widening them once: the look-up
// is 64 bytes, where doubles would make it 88. Index 0 of a pair is the first
// frequency, index 1 the second.
struct GridLookup {
  double elevStart = 0.0;  // the header's whole degrees, as double
  double elevEnd = 0.0;
  double elevStep = 0.0;
  double azimuthStep = 0.0;
  float north[2] = {};  // offset1[0] and offset2[0], millimetres
  float east[2] = {};
  float up[2] = {};
  int32_t lastRow = 0;  // GridLastRow: up to 65535 with a negative elevStart
  int16_t columns = 1;  // GridColumns: at most 361
  bool hasColumns = false;  // azimuthStep > 0
  // False without a second grid: the second frequency's result is 0.0.
  bool hasSecondGrid = false;
};

// A grid that an antenna holds: its values, in the layout above, are the
// block itself (GridValues).
struct HeldGrid;

// The values of `grid`, 2 * (GridLastRow + 1) * GridColumns floats.
inline const float* GridValues(const HeldGrid* grid) { return reinterpret_cast<const float*>(grid); }

// A copy of `source`'s values in the layout above, owned by the caller and
// freed with DiscardGrid, and in *lookup the numbers of its look-up (the
// antenna keeps them beside its grid pointer, so that a correction reads
// them without following that pointer first: over many antennas, one cache
// miss that waits for another fewer). Null when the header breaks the
// invariants or memory for the copy cannot be obtained; then nothing is
// kept, *lookup is untouched and the library's arrays are untouched.
HeldGrid* CopyVariationGrid(const PhaseGridRecord& source, GridLookup* lookup);

// Frees the grid and sets *holder to null. A null *holder is left alone.
void DiscardGrid(HeldGrid** holder);

#endif  // ANTFAC_ANTENNA_VARIATIONGRID_H
