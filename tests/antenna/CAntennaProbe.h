// Reads what a CAntenna keeps and does not hand out, for the tests of the
// antenna, the cache, the iterator and the lookups: its own copy of the
// record (whose address every library call about the antenna passes) and its
// reference count.
#ifndef ANTFAC_TESTS_ANTENNA_CANTENNAPROBE_H
#define ANTFAC_TESTS_ANTENNA_CANTENNAPROBE_H

#include "antenna/CAntenna.h"

struct CAntennaProbe {
  static const AntennaRecord& Record(const CAntenna* antenna) { return antenna->record; }
  static int RefCount(const CAntenna* antenna) { return antenna->refCount.load(); }
};

#endif  // ANTFAC_TESTS_ANTENNA_CANTENNAPROBE_H
