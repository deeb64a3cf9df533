// A host written against nothing but the installed public headers: it loads
// the installed plug-in by file name, starts it with its own root, and asks
// the registered factory for an antenna of the default database.
// Usage: consumer PLUGIN_PATH ANTENNA
#include <antfac/NyAntennaFactory.h>
#include <pcvlib/PcvRecords.h>

#include <cmath>
#include <cstdio>

#include "PluginHost.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  consumer::Root root;
  NyAntennaFactory* factory = consumer::StartPlugin(argv[1], &root);
  if (factory == nullptr) return 3;
  NyAntenna* antenna = factory->FindByAlias(argv[2], kNamingRinex);
  if (antenna == nullptr) {
    std::fprintf(stderr, "%s not found\n", argv[2]);
    return 1;
  }
  char name[kAntennaNameSize];
  double correction1 = NAN;
  double correction2 = NAN;
  const int named = antenna->GetText(kTextName, name, sizeof name);
  const int corrected = antenna->GetPhaseCenterCorrection(0.5, 1.0, &correction1, &correction2);
  antenna->Release();
  if (named != 0 || corrected != 0 || !std::isfinite(correction1)) return 1;
  std::printf("%s %.6f %.6f\n", name, correction1, correction2);
  return 0;
}
