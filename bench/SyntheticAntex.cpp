/*
 * Writes a made-up ANTEX table whose numbers all follow from the antenna's index, so equal counts
 * give equal text. After the file header, each index yields one antenna block, holding two or
 * three frequency sections built from fixed-width rows. The index also decides the name and
 * whether the antenna has azimuth rows, through the same functions that callers use to find an
 * antenna in the finished table.
 */
#include "bench/SyntheticAntex.h"

#include <cstdio>
#include <initializer_list>

namespace bench {
namespace {

// The DZEN text in WriteAntenna repeats this step as a literal, so the two must change together;
// DAZI is formatted from kAzimuthStep.
constexpr int kZenithStep = 5;    // degrees, zenith 0..90
constexpr int kAzimuthStep = 5;   // degrees, azimuth 0..360, for the gridded antennas

// A record: its data in columns 1-60, its label from column 61.
std::string Record(std::string data, const char* label) {
  // Pads short data and cuts anything past 60 characters, so the label keeps its column.
  data.resize(60, ' ');
  return data + label + "\n";
}

std::string Formatted(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A zenith row: 19 values in F8.2 after an 8-column lead (NOAZI or the
// azimuth). The values change with antenna, frequency, azimuth and zenith so
// that no two blocks are alike.
std::string ZenithRow(const std::string& lead, int index, int frequency, int azimuth) {
  std::string row = lead;
  for (int zenith = 0; zenith <= 90; zenith += kZenithStep) {
    // Example: index 3, frequency 1, azimuth 10 and zenith 20 give -1.6 + 0.04 + 0.03 + 0.3 =
    // -1.23.
    const double millimetres =
        -0.08 * zenith + 0.004 * azimuth + 0.01 * (index % 97) + 0.3 * frequency;
    row += Formatted("%8.2f", millimetres);
  }
  return row + "\n";
}

void WriteFrequency(std::ostream& out, int index, int frequency, const char* code, bool azimuthGrid) {
  out << Record(std::string("   ") + code, "START OF FREQUENCY")
      << Record(Formatted("%10.2f", 0.5 + 0.01 * (index % 50)) + Formatted("%10.2f", -0.3) +
                    Formatted("%10.2f", 60.0 + 5.0 * frequency + 0.1 * (index % 40)),
                "NORTH / EAST / UP")
      << ZenithRow("   NOAZI", index, frequency, 0);
  if (azimuthGrid) {
    // Both 0 and 360 are written, which makes 360 / 5 + 1 = 73 rows after the NOAZI row.
    for (int azimuth = 0; azimuth <= 360; azimuth += kAzimuthStep) {
      out << ZenithRow(Formatted("%8.1f", azimuth), index, frequency, azimuth);
    }
  }
  out << Record(std::string("   ") + code, "END OF FREQUENCY");
}

void WriteAntenna(std::ostream& out, int index) {
  const bool azimuthGrid = HasSyntheticAzimuthGrid(index);
  const std::initializer_list<const char*> gridded = {"G01", "G02"};
  const std::initializer_list<const char*> noazi = {"G01", "G02", "G05"};
  // Binds to one of the two named lists, which outlive the loop below.
  const auto& frequencies = azimuthGrid ? gridded : noazi;
  out << Record("", "START OF ANTENNA") << Record(SyntheticIgsName(index), "TYPE / SERIAL NO")
      << Record(azimuthGrid ? "ROBOT               Geo++ GmbH              3    15-JUN-21"
                            : "COPIED              NGS                     0    01-MAR-19",
                "METH / BY / # / DATE")
      << Record(azimuthGrid ? Formatted("%8.1f", kAzimuthStep) : std::string("     0.0"), "DAZI")
      << Record("     0.0  90.0   5.0", "ZEN1 / ZEN2 / DZEN")
      << Record(Formatted("%6.0f", static_cast<double>(frequencies.size())), "# OF FREQUENCIES")
      << Record("IGS20_2200", "SINEX CODE");
  if (!azimuthGrid) out << Record("Converted from a relative calibration", "COMMENT");
  int frequency = 0;
  // The number passed is the position in the list, not the code's digits: G05 is frequency 2.
  for (const char* code : frequencies) WriteFrequency(out, index, frequency++, code, azimuthGrid);
  out << Record("", "END OF ANTENNA");
}

}  // namespace

std::string SyntheticModelName(int index) {
  char model[16];
  // Five letters, at most ten digits of a non-negative int and the terminator just fill the 16
  // bytes.
  std::snprintf(model, sizeof model, "BENCH%06d", index);
  return model;
}

std::string SyntheticIgsName(int index) {
  std::string name = SyntheticModelName(index);
  // The radome starts at column 17, so index 7 gives BENCH000007, five blanks, then NONE.
  name.resize(16, ' ');
  return name + "NONE";
}

// 9 in 20 have a grid, which gives a real-sized file at 216 antennas.
bool HasSyntheticAzimuthGrid(int index) { return index % 20 < 9; }

void WriteSyntheticAntex(std::ostream& out, int antennaCount) {
  out << Record("     1.4            M", "ANTEX VERSION / SYST")
      << Record("A                                       IGS20", "PCV TYPE / REFANT")
      << Record("Synthetic receiver type means for benchmarks", "COMMENT")
      << Record("", "END OF HEADER");
  // A count of zero leaves a table with only its header; stream errors are left for the caller to
  // check.
  for (int index = 0; index < antennaCount; ++index) WriteAntenna(out, index);
}

}  // namespace bench
