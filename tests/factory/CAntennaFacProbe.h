// Reads what a CAntennaFac keeps and does not hand out, for the tests of its
// start-up (LoadApp, Initialize): the host's root interface it stored.
#ifndef ANTFAC_TESTS_FACTORY_CANTENNAFACPROBE_H
#define ANTFAC_TESTS_FACTORY_CANTENNAFACPROBE_H

#include "factory/CAntennaFac.h"

struct CAntennaFacProbe {
  // The root that `factory` forwards queries to; null before one is stored.
  static NyUnknown* StoredRoot(const CAntennaFac& factory) { return factory.root; }
};

#endif  // ANTFAC_TESTS_FACTORY_CANTENNAFACPROBE_H
