/*
 * Checks a library grid header, sizes its node array and copies both frequencies' values into one
 * arena block. CopyVariationGrid checks the header first, since the row division and array reads
 * depend on it, and fills the caller's look-up only once it has the block. That block is itself
 * the handle DiscardGrid gives back.
 */
#include "antenna/VariationGrid.h"

#include <cstddef>

#include "antenna/GridArena.h"

namespace {

// The look-up's numbers of a valid header.
GridLookup LookupOf(const PhaseGridRecord& header) {
  GridLookup lookup;
  lookup.elevStart = header.elevStart;
  lookup.elevEnd = header.elevEnd;
  lookup.elevStep = header.elevStep;
  lookup.azimuthStep = header.azimuthStep;
  for (int k = 0; k < 2; ++k) {
    const float* offset = k == 0 ? header.offset1 : header.offset2;
    lookup.north[k] = offset[0];
    lookup.east[k] = offset[1];
    lookup.up[k] = offset[2];
  }
  lookup.hasSecondGrid = header.hasSecondGrid != 0;
  lookup.lastRow = GridLastRow(header);
  lookup.columns = static_cast<int16_t>(GridColumns(header));
  lookup.hasColumns = header.azimuthStep > 0;
  return lookup;
}

}  // namespace

// A positive elevStep keeps GridLastRow from dividing by zero, and elevEnd >= elevStart keeps its
// quotient from going negative, so a valid grid has at least one node.
bool IsValidGridHeader(const PhaseGridRecord& header) {
  if (header.elevStep <= 0 || header.elevEnd <= 0 || header.elevEnd < header.elevStart) return false;
  if (header.grid1 == nullptr) return false;
  if (header.hasSecondGrid != 0 && header.grid2 == nullptr) return false;
  return true;
}

int GridLastRow(const PhaseGridRecord& header) {
  // Elevations 0 to 90 in steps of 5 give 18, so 19 rows; a step of 7 truncates to 12, a last row
  // at 84.
  return (header.elevEnd - header.elevStart) / header.elevStep;
}

int GridColumns(const PhaseGridRecord& header) {
  // A step of 5 gives 73 columns, the last at 360 degrees.
  return header.azimuthStep > 0 ? 360 / header.azimuthStep + 1 : 1;
}

HeldGrid* CopyVariationGrid(const PhaseGridRecord& source, GridLookup* lookup) {
  if (!IsValidGridHeader(source)) return nullptr;
  // The 16-bit header fields bound the count to 65536 rows x 361 columns,
  // far inside a size_t of 32 bits: the size below cannot overflow.
  const std::size_t count =
      static_cast<std::size_t>(GridLastRow(source) + 1) * static_cast<std::size_t>(GridColumns(source));
  void* block = AllocateGridBlock(2 * count * sizeof(float));
  if (block == nullptr) return nullptr;
  float* const values = static_cast<float*>(block);
  const float* const second = source.hasSecondGrid != 0 ? source.grid2 : source.grid1;
  for (std::size_t n = 0; n < count; ++n) {
    values[2 * n] = source.grid1[n];
    values[2 * n + 1] = second[n];
  }
  *lookup = LookupOf(source);
  return static_cast<HeldGrid*>(block);
}

void DiscardGrid(HeldGrid** holder) {
  if (*holder == nullptr) return;
  FreeGridBlock(*holder);
  *holder = nullptr;
}
