#include "antenna/VariationGrid.h"

#include <algorithm>
#include <cstddef>
#include <new>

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
  lookup.laneMask[0] = -1;
  lookup.laneMask[1] = header.hasSecondGrid != 0 ? -1 : 0;
  lookup.lastRow = GridLastRow(header);
  lookup.columns = GridColumns(header);
  lookup.hasColumns = header.azimuthStep > 0;
  return lookup;
}

}  // namespace

bool IsValidGridHeader(const PhaseGridRecord& header) {
  if (header.elevStep <= 0 || header.elevEnd <= 0 || header.elevEnd < header.elevStart) return false;
  if (header.grid1 == nullptr) return false;
  if (header.hasSecondGrid != 0 && header.grid2 == nullptr) return false;
  return true;
}

int GridLastRow(const PhaseGridRecord& header) {
  return (header.elevEnd - header.elevStart) / header.elevStep;
}

int GridColumns(const PhaseGridRecord& header) {
  return header.azimuthStep > 0 ? 360 / header.azimuthStep + 1 : 1;
}

HeldGrid* CopyVariationGrid(const PhaseGridRecord& source, GridLookup* lookup) {
  if (!IsValidGridHeader(source)) return nullptr;
  // The 16-bit header fields bound the count to 65536 rows x 361 columns,
  // far inside a size_t of 32 bits: the sizes below cannot overflow.
  const std::size_t count =
      static_cast<std::size_t>(GridLastRow(source) + 1) * static_cast<std::size_t>(GridColumns(source));
  const std::size_t arrays = source.hasSecondGrid != 0 ? 2 : 1;
  // One block: the header, the look-up's pairs, then the first array and
  // the second. Over many antennas each grid is one run of memory, not
  // blocks that the allocator places apart.
  static_assert(sizeof(HeldGrid) % alignof(float) == 0, "the arrays follow the header");
  void* block = ::operator new(sizeof(HeldGrid) + (2 + arrays) * count * sizeof(float), std::nothrow);
  if (block == nullptr) return nullptr;
  HeldGrid* copy = new (block) HeldGrid;
  copy->header = source;
  float* const pairs = reinterpret_cast<float*>(copy + 1);
  float* const first = pairs + 2 * count;
  float* const second = source.hasSecondGrid != 0 ? first + count : nullptr;
  std::copy_n(source.grid1, count, first);
  if (second != nullptr) std::copy_n(source.grid2, count, second);
  const float* const secondValues = second != nullptr ? second : first;
  for (std::size_t n = 0; n < count; ++n) {
    pairs[2 * n] = first[n];
    pairs[2 * n + 1] = secondValues[n];
  }
  copy->header.grid1 = first;
  copy->header.grid2 = second;
  *lookup = LookupOf(copy->header);
  lookup->pairs = pairs;
  return copy;
}

void DiscardGrid(HeldGrid** holder) {
  HeldGrid* grid = *holder;
  if (grid == nullptr) return;
  grid->~HeldGrid();
  ::operator delete(grid);
  *holder = nullptr;
}
