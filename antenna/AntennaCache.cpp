#include "antenna/AntennaCache.h"

#include <climits>

#include "platform/CompilerHints.h"

namespace {

// Set once by the module's tear-down. A plain constant-initialised flag, so
// that it is still readable after g_antennaCache itself has been destroyed.
bool g_cacheTornDown = false;

// True when `number` can index an entry of the table: not negative, and small
// enough that the table's count (number + 1) still fits an int.
bool IsCacheableNumber(int32_t number) { return number >= 0 && number < INT_MAX; }

bool IsEntry(int number) { return number >= 0 && number < g_antennaCache.GetCount(); }

}  // namespace

namespace {

// FindOrCreateAntenna for a number beyond the table's entries: apart, so
// that the lookup of a number the table holds stays short.
ANTFAC_NOINLINE CAntenna* CreateBeyondTable(const AntennaRecord& record) {
  const int32_t number = record.number;
  if (!IsCacheableNumber(number)) {
    // A number that no entry can hold (negative, or INT_MAX): the caller gets
    // an object of its own that the table never sees. Each such request makes
    // a new object; its last release finds no entry to clear, and the table
    // is never read or written outside its entries.
    CAntenna* antenna = new CAntenna(record);
    antenna->AddRef();
    return antenna;
  }
  g_antennaCache.SetSize(number + 1, nullptr);
  CAntenna*& entry = g_antennaCache.ElementAt(number);
  entry = new CAntenna(record);
  entry->AddRef();
  return entry;
}

}  // namespace

CAntenna* FindOrCreateAntenna(const AntennaRecord& record) {
  const int32_t number = record.number;
  if (!IsEntry(number)) return CreateBeyondTable(record);
  CAntenna*& entry = g_antennaCache.ElementAt(number);
  // An existing object keeps the record it was made from; `record` is not
  // looked at beyond its number.
  if (entry == nullptr) entry = new CAntenna(record);
  entry->AddRef();
  return entry;
}

CAntenna* FindAntennaByNumber(int number) {
  if (!IsEntry(number)) return nullptr;
  CAntenna* antenna = g_antennaCache.ElementAt(number);
  if (antenna == nullptr) return nullptr;
  antenna->AddRef();
  return antenna;
}

void RemoveAntenna(int number) {
  if (g_cacheTornDown) return;
  if (!IsEntry(number)) return;
  g_antennaCache.ElementAt(number) = nullptr;
}

// The table's storage is freed by g_antennaCache's own destructor right after
// this; antennas still referenced then stay allocated and are not released.
void MarkAntennaCacheTornDown() { g_cacheTornDown = true; }
