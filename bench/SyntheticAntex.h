// Synthetic IGS ANTEX tables for the benchmarks: receiver type means shaped
// like those of a real IGS file. Nine in twenty (the first nine of every
// twenty numbers) are robot calibrations with a 5-degree azimuth grid (a
// NOAZI row and 73 azimuth rows of 19 zenith values for G01 and G02, about
// 24 KB); the others are NOAZI-only blocks (DAZI 0.0) of G01, G02 and G05,
// about 2 KB. At
// kRealSizedAntennaCount antennas the file has the size of a real one (about
// 2.7 MB); a scale of 10 or 100 writes the same blocks under new names.
//
// The output is a pure function of the count: the same call always writes
// the same bytes.
#ifndef ANTFAC_BENCH_SYNTHETICANTEX_H
#define ANTFAC_BENCH_SYNTHETICANTEX_H

#include <ostream>
#include <string>

namespace bench {

constexpr int kRealSizedAntennaCount = 216;

// The model of antenna `index`: "BENCH" and six digits (index < 10^6).
std::string SyntheticModelName(int index);

// Its IGS name: the model in columns 1-15, a blank, the radome "NONE".
std::string SyntheticIgsName(int index);

// Whether antenna `index` has an azimuth grid or NOAZI rows only.
bool HasSyntheticAzimuthGrid(int index);

// Writes the header and antennas 0 .. antennaCount - 1.
void WriteSyntheticAntex(std::ostream& out, int antennaCount);

}  // namespace bench

#endif  // ANTFAC_BENCH_SYNTHETICANTEX_H
