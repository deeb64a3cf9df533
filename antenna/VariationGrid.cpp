#include "antenna/VariationGrid.h"

#include <algorithm>
#include <new>

namespace {

// A copy of `count` values of the library's array, or null when memory for
// it cannot be obtained.
float* CopyValues(const float* values, int64_t count) {
  float* copy = new (std::nothrow) float[static_cast<size_t>(count)];
  if (copy == nullptr) return nullptr;
  std::copy_n(values, count, copy);
  return copy;
}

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
  lookup.secondValues = header.hasSecondGrid != 0 ? header.grid2 : header.grid1;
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

HeldGrid* CopyVariationGrid(const PhaseGridRecord& source) {
  if (!IsValidGridHeader(source)) return nullptr;
  // The 16-bit header fields bound the count to 65536 rows x 361 columns,
  // far inside int64_t and size_t: the product cannot overflow.
  const int64_t count = static_cast<int64_t>(GridLastRow(source) + 1) * GridColumns(source);

  HeldGrid* copy = new (std::nothrow) HeldGrid;
  if (copy == nullptr) return nullptr;
  static_cast<PhaseGridRecord&>(*copy) = source;
  // Until both copies exist the header points at nothing of the library's.
  copy->grid1 = nullptr;
  copy->grid2 = nullptr;
  copy->grid1 = CopyValues(source.grid1, count);
  if (copy->grid1 == nullptr) {
    DiscardGrid(&copy);
    return nullptr;
  }
  if (source.hasSecondGrid != 0) {
    copy->grid2 = CopyValues(source.grid2, count);
    if (copy->grid2 == nullptr) {
      DiscardGrid(&copy);
      return nullptr;
    }
  }
  copy->lookup = LookupOf(*copy);
  return copy;
}

void DiscardGrid(HeldGrid** holder) {
  HeldGrid* grid = *holder;
  if (grid == nullptr) return;
  delete[] grid->grid1;
  delete[] grid->grid2;
  delete grid;
  *holder = nullptr;
}
