// One antenna calibration as an ANTEX block (or an NGS entry) gives it, with
// every frequency and the file's own grid: what the handles of the C
// interface (AntennaDatabase.h) serve. Immutable once read.
//
// Grid layout, per frequency: zenithCount values per row, zenith (for
// satellites nadir) angle zen1 + k * dzen for value k; the NOAZI row, then
// when dazi > 0 one row per azimuth a * dazi, a = 0 .. azimuthCount - 1
// (0 to 360 degrees inclusive). Values are millimetres as 32-bit floats, the
// precision in which the library's tables hold them for the plug-in.
#ifndef ANTDB_SRC_CALIBRATION_H
#define ANTDB_SRC_CALIBRATION_H

#include <array>
#include <string>
#include <vector>

namespace antdb {

struct FrequencyCalibration {
  std::string code;                    // G01, E05, ...
  std::array<float, 3> offsetMm{};     // north, east, up (satellites: x, y, z)
  double zen1 = 0.0;                   // degrees
  double dzen = 0.0;                   // degrees, > 0
  int zenithCount = 0;                 // >= 1
  double dazi = 0.0;                   // degrees; 0: NOAZI only
  int azimuthCount = 0;                // 360 / dazi + 1, or 0
  std::vector<float> noaziMm;          // zenithCount values
  std::vector<float> azimuthMm;        // azimuthCount * zenithCount values

  double Zen2() const { return zen1 + (zenithCount - 1) * dzen; }
};

// A moment as a count of days since 1970-01-01 00:00 (fractional).
using DayNumber = double;

// Days since 1970-01-01 of a calendar date and time (proleptic Gregorian).
DayNumber DayNumberOf(int year, int month, int day, int hour, int minute, double second);

struct Calibration {
  enum class Kind { kTypeMean, kIndividual, kSatellite };
  Kind kind = Kind::kTypeMean;
  std::string name;         // IGS name (model 1-15, radome 17-20) or satellite block type
  std::string serial;       // receivers: serial number, empty for a type mean
  std::string satellite;    // satellites: PRN code (G01)
  std::string svn;          // satellites: SVN code (G032)
  std::string cospar;       // satellites
  std::string calibration;  // METH / BY / # / DATE: method, agency, date
  bool hasValidFrom = false;
  bool hasValidUntil = false;
  std::array<double, 6> validFrom{};   // year month day hour minute second
  std::array<double, 6> validUntil{};
  DayNumber validFromDay = 0.0;
  DayNumber validUntilDay = 0.0;
  std::vector<FrequencyCalibration> frequencies;  // file order, codes unique
  std::string table;        // the name of the table it was read for

  const FrequencyCalibration* Frequency(const std::string& code) const {
    for (const FrequencyCalibration& f : frequencies) {
      if (f.code == code) return &f;
    }
    return nullptr;
  }
  // Valid at `day`: from its start (inclusive) to its end (inclusive).
  bool ValidAt(DayNumber day) const {
    return (!hasValidFrom || day >= validFromDay) && (!hasValidUntil || day <= validUntilDay);
  }
};

}  // namespace antdb

#endif  // ANTDB_SRC_CALIBRATION_H
