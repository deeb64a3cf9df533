// Test helper: one reference on a cached antenna, given back at scope exit.
#ifndef ANTFAC_TESTS_ANTENNA_HELDANTENNA_H
#define ANTFAC_TESTS_ANTENNA_HELDANTENNA_H

#include "antenna/AntennaCache.h"

namespace testsupport {

class HeldAntenna {
 public:
  explicit HeldAntenna(const AntennaRecord& record) : antenna(FindOrCreateAntenna(record)) {}
  ~HeldAntenna() { antenna->Release(); }
  HeldAntenna(const HeldAntenna&) = delete;
  HeldAntenna& operator=(const HeldAntenna&) = delete;

  CAntenna* operator->() const { return antenna; }
  CAntenna* get() const { return antenna; }

 private:
  CAntenna* antenna;
};

}  // namespace testsupport

#endif  // ANTFAC_TESTS_ANTENNA_HELDANTENNA_H
