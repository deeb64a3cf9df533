// Test helpers that look at the antenna cache's table directly.
#ifndef ANTFAC_TESTS_ANTENNA_CACHESTATE_H
#define ANTFAC_TESTS_ANTENNA_CACHESTATE_H

#include <string>

#include "antenna/AntennaCache.h"

namespace testsupport {

// The numbers whose entries are not null, as text ("" when none): a test
// that gave back every reference leaves the table all null.
inline std::string LiveCacheEntries() {
  std::string live;
  for (int number = 0; number < g_antennaCache.GetCount(); ++number) {
    if (g_antennaCache.ElementAt(number) != nullptr) live += std::to_string(number) + " ";
  }
  return live;
}

// The entry for `number`, or null beyond the table.
inline CAntenna* CacheEntry(int number) {
  return number >= 0 && number < g_antennaCache.GetCount() ? g_antennaCache.ElementAt(number)
                                                           : nullptr;
}

}  // namespace testsupport

#endif  // ANTFAC_TESTS_ANTENNA_CACHESTATE_H
