/*
 * Snapshots the library's antennas at construction, one cache reference per entry; Current and
 * Next then walk that list without calling the library, and destruction returns the references.
 */
#include "antenna/CAntIter.h"

#include "antenna/AntennaCache.h"
#include "binding/PcvOperations.h"
#include "platform/CodePage.h"

CAntIter::CAntIter(const char* namingSystem) {
  platform::BoundedCopy(name, namingSystem, kNameSize);
  const char* system = name[0] != '\0' ? name : nullptr;
  int32_t cursor = 0;
  AntennaRecord record;
  try {
    while (pcvlib::CallPcvNextAntenna(system, &cursor, &record) == 0) {
      NyAntenna* antenna = FindOrCreateAntenna(record);
      try {
        antennas.Add(antenna);
      } catch (...) {
        antenna->Release();  // taken, but never became an entry
        throw;
      }
    }
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the references go
    // back here.
    ReleaseAntennas();
    throw;
  }
  CAntIter::Reset();  // position 0; no dynamic dispatch in a constructor
}

CAntIter::~CAntIter() { ReleaseAntennas(); }

void CAntIter::ReleaseAntennas() {
  for (int i = 0; i < antennas.GetSize(); ++i) {
    antennas.ElementAt(i)->Release();
    antennas.ElementAt(i) = nullptr;
  }
}

NyUnknown* CAntIter::Query(int) { return nullptr; }

int CAntIter::Release() {
  delete this;
  return 0;
}

NyAntenna* CAntIter::Current() {
  if (position >= antennas.GetSize()) return nullptr;
  // No reference is added for the caller.
  return antennas.ElementAt(position);
}

// Returns the total, not what remains: with 3 entries each call gives 3, and position stops at 3,
// where Current gives null.
int CAntIter::Next() {
  const int count = antennas.GetSize();
  if (position < count) ++position;
  return count;
}

void CAntIter::Reset() { position = 0; }
