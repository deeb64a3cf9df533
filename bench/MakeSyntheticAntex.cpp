// make_synthetic_antex FILE.atx SCALE: writes a synthetic ANTEX table of
// SCALE times the size of a real IGS file (SCALE x 216 receiver antennas).
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "bench/SyntheticAntex.h"

int main(int argc, char** argv) {
  const int scale = argc == 3 ? std::atoi(argv[2]) : 0;
  if (scale < 1 || scale > 1000) {
    std::fprintf(stderr, "usage: make_synthetic_antex FILE.atx SCALE (1..1000)\n");
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  bench::WriteSyntheticAntex(out, scale * bench::kRealSizedAntennaCount);
  out.close();
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
