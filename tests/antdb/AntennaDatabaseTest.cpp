// The library's C interface for GNSS software (antdb/AntennaDatabase.h) on
// the calibrations fixture (every kind of ANTEX block, made-up values) and
// the default database (real NGS calibrations): handles, receiver and
// satellite lookups, offsets, grids, corrections and their errors.
#include "antdb/AntennaDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tests/antdb/AntdbTestSupport.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using antdb_test::Fixture;
using antdb_test::ReadFile;
using antdb_test::ReplaceFirst;

// Offsets and variations are held as 32-bit floats of millimetres, as the
// library holds them for the plug-in: 62 mm keeps about 4e-6 mm, so 10 nm
// covers the rounding and nothing an interpolation fault would give.
constexpr double kTolerance = 1e-8;
// Radians in one degree, pi / 180, for the projection the tests work out themselves.
constexpr double kDegree = 0.017453292519943295;

// Owns one database handle for a scope. An empty path is passed on as null, which opens the
// default database. The constructor never fails the test itself: the caller checks `status`, and
// after a failed open the destructor may pass null to antdb_close, which the open test covers.
// Copies are deleted because two owners would close the same handle.
struct Handle {
  explicit Handle(const std::string& path) { status = antdb_open(path.empty() ? nullptr : path.c_str(), &db); }
  ~Handle() { antdb_close(db); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  antdb_database* db = nullptr;
  antdb_status status = ANTDB_ERROR_OPEN;
};

// Initialised before main runs. Fixture only joins a compile-time directory and the name, so this
// depends on no other static object.
const std::string kCalibrations = Fixture("calibrations/calibrations.atx");

// Opens the calibrations fixture anew for each test, since gtest builds a fresh fixture object
// every time. The parameterised suites below derive from it and share its handle and helpers.
class AntennaDatabase : public ::testing::Test {
 protected:
  // The handle is already open or failed when SetUp runs, because it is a member. A fatal failure
  // here keeps the test body from running on a null database.
  void SetUp() override { ASSERT_EQ(handle_.status, ANTDB_OK) << antdb_last_error(); }
  // Turns any failure into null, so callers assert on the pointer before they use it. Tests that
  // need the status itself call antdb_find_receiver directly. With `flags` left at 0 no radome
  // fallback is asked for.
  const antdb_antenna* Receiver(const char* type, const char* radome, const char* serial = nullptr,
                                unsigned flags = 0, unsigned* used = nullptr) {
    const antdb_antenna* antenna = nullptr;
    const antdb_status status =
        antdb_find_receiver(handle_.db, type, radome, serial, ANTDB_ANY_TABLE, flags, &antenna, used);
    return status == ANTDB_OK ? antenna : nullptr;
  }
  // The structure starts zeroed and the check is non-fatal, so after a failed describe the
  // caller's comparisons still run, on zeros.
  static antdb_antenna_info Info(const antdb_antenna* antenna) {
    antdb_antenna_info info{};
    EXPECT_EQ(antdb_antenna_describe(antenna, &info), ANTDB_OK);
    return info;
  }
  // `first` is an elevation or a zenith angle, as `angle` says. The result starts as NaN, so a
  // call that fails without writing cannot satisfy a later EXPECT_NEAR or EXPECT_EQ: NaN compares
  // unequal even to itself.
  static double Correction(const antdb_antenna* antenna, const char* code, antdb_angle angle, double first,
                           double azimuth) {
    double metres = NAN;
    EXPECT_EQ(antdb_correction(antenna, code, angle, first, azimuth, &metres), ANTDB_OK) << antdb_last_error();
    return metres;
  }

  Handle handle_{kCalibrations};
};

TEST(AntennaDatabaseOpen, FailureSaysWhyAndGivesNoHandle) {
  antdb_database* db = nullptr;
  EXPECT_EQ(antdb_open("/nonexistent/antdb", &db), ANTDB_ERROR_OPEN);
  EXPECT_EQ(db, nullptr);
  // The message is looked at before the next call that fails, as that one may leave its own text.
  EXPECT_NE(std::string(antdb_last_error()).find("/nonexistent/antdb"), std::string::npos) << antdb_last_error();
  EXPECT_EQ(antdb_open(nullptr, nullptr), ANTDB_ERROR_ARGUMENT);
  antdb_close(nullptr);  // left alone
}

// Two handles at once, each with its own database.
TEST(AntennaDatabaseOpen, SeveralHandlesAreIndependent) {
  const Handle fixture(kCalibrations);
  // The empty path selects the default database, so the two handles hold different catalogues at
  // the same time.
  const Handle standard("");
  ASSERT_EQ(fixture.status, ANTDB_OK) << antdb_last_error();
  ASSERT_EQ(standard.status, ANTDB_OK) << antdb_last_error();
  const antdb_antenna* antenna = nullptr;
  EXPECT_EQ(antdb_find_receiver(fixture.db, "TSTAZI", "NONE", nullptr, ANTDB_ANY_TABLE, 0, &antenna, nullptr), ANTDB_OK);
  // The fixture's antenna must be missing here although the other handle has just found it; shared
  // state between the handles would show as a hit.
  EXPECT_EQ(antdb_find_receiver(standard.db, "TSTAZI", "NONE", nullptr, ANTDB_ANY_TABLE, 0, &antenna, nullptr),
            ANTDB_ERROR_NOT_FOUND);
  EXPECT_EQ(antdb_find_receiver(standard.db, "AOAD/M_T", "NONE", nullptr, ANTDB_ANY_TABLE, 0, &antenna, nullptr),
            ANTDB_OK);
  EXPECT_EQ(antdb_table_count(standard.db), 1);
  EXPECT_STREQ(antdb_table_name(standard.db, 0), "NGS absolute");
  // Index 1 equals the table count, so it is the first one past the end and gives null.
  EXPECT_EQ(antdb_table_name(standard.db, 1), nullptr);
}

// The ways a receiver is asked for, and what each finds and says it used.
struct ReceiverCase {
  const char* label;
  const char* type;
  const char* radome;
  // Null asks for no particular serial number.
  const char* serial;
  unsigned flags;
  antdb_status status;
  // This and the two expectations below are compared only when `status` is ANTDB_OK; rows that
  // fail carry fillers.
  antdb_kind kind;
  // Empty when a type mean is expected, since such a calibration belongs to no single antenna.
  const char* serialFound;
  // The flags the lookup must report; 0 means that it found the type mean without a radome
  // substitution.
  unsigned used;
};
// AntennaDatabase already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ReceiverLookup : public AntennaDatabase, public ::testing::WithParamInterface<ReceiverCase> {};

TEST_P(ReceiverLookup, FindsWhatTheTableHolds) {
  const ReceiverCase& c = GetParam();
  const antdb_antenna* antenna = nullptr;
  // A value that no row expects, so that a failed lookup which writes to `used` is noticed below.
  unsigned used = 99;
  ASSERT_EQ(antdb_find_receiver(handle_.db, c.type, c.radome, c.serial, ANTDB_ANY_TABLE, c.flags, &antenna, &used),
            c.status)
      << antdb_last_error();
  if (c.status != ANTDB_OK) {
    EXPECT_EQ(antenna, nullptr);
    EXPECT_EQ(used, 99u);
    return;
  }
  const antdb_antenna_info info = Info(antenna);
  EXPECT_EQ(info.kind, c.kind);
  EXPECT_STREQ(info.serial, c.serialFound);
  EXPECT_EQ(used, c.used);
  // The expected name follows from the type asked for. Rows that ask for SCIS and fall back also
  // expect the NONE name, because the info describes the antenna found and not the request.
  EXPECT_EQ(std::string(info.name), std::strstr(c.type, "ONLY") != nullptr ? "TSTONLY         NONE" : "TSTAZI          NONE");
}

// The rows pin the order of preference. A serial with its own calibration wins; an unknown one,
// 99999, still succeeds with the type mean and reports 0. TSTONLY has no type mean, so without a
// serial it is not found. A missing radome fails unless the fallback flag is given, and then the
// substitution is reported, combined with the individual flag when the serial matches as well.
// "TSTAZI-EXTENDED-1" has 17 characters, more than the 16 that stand before the radome in a whole
// name, and is an argument error instead of a miss.
INSTANTIATE_TEST_SUITE_P(
    AntennaDatabase, ReceiverLookup,
    ::testing::Values(
        ReceiverCase{"TypeAndRadome", "TSTAZI", "NONE", nullptr, 0, ANTDB_OK, ANTDB_TYPE_MEAN, "", 0},
        ReceiverCase{"BlankRadomeIsNone", "TSTAZI", "", nullptr, 0, ANTDB_OK, ANTDB_TYPE_MEAN, "", 0},
        ReceiverCase{"WholeIgsName", "TSTAZI          NONE", nullptr, nullptr, 0, ANTDB_OK, ANTDB_TYPE_MEAN, "", 0},
        ReceiverCase{"HeaderWithoutRadome", "TSTAZI", nullptr, nullptr, 0, ANTDB_OK, ANTDB_TYPE_MEAN, "", 0},
        ReceiverCase{"AliasRulesLowerCase", "tstazi none", nullptr, nullptr, 0, ANTDB_OK, ANTDB_TYPE_MEAN, "", 0},
        ReceiverCase{"SerialWithCalibration", "TSTAZI", "NONE", "12345", 0, ANTDB_OK, ANTDB_INDIVIDUAL, "12345",
                     ANTDB_USED_INDIVIDUAL},
        ReceiverCase{"SerialWithoutCalibration", "TSTAZI", "NONE", "99999", 0, ANTDB_OK, ANTDB_TYPE_MEAN, "", 0},
        ReceiverCase{"OnlyIndividualBySerial", "TSTONLY", "NONE", "A1", 0, ANTDB_OK, ANTDB_INDIVIDUAL, "A1",
                     ANTDB_USED_INDIVIDUAL},
        ReceiverCase{"OnlyIndividualHasNoTypeMean", "TSTONLY", "NONE", nullptr, 0, ANTDB_ERROR_NOT_FOUND,
                     ANTDB_TYPE_MEAN, "", 0},
        ReceiverCase{"OtherRadome", "TSTAZI", "SCIS", nullptr, 0, ANTDB_ERROR_NOT_FOUND, ANTDB_TYPE_MEAN, "", 0},
        ReceiverCase{"OtherRadomeFallsBack", "TSTAZI", "SCIS", nullptr, ANTDB_RADOME_FALLBACK, ANTDB_OK,
                     ANTDB_TYPE_MEAN, "", ANTDB_USED_RADOME_NONE},
        ReceiverCase{"FallbackWithSerial", "TSTAZI", "SCIS", "12345", ANTDB_RADOME_FALLBACK, ANTDB_OK,
                     ANTDB_INDIVIDUAL, "12345", ANTDB_USED_RADOME_NONE | ANTDB_USED_INDIVIDUAL},
        ReceiverCase{"ModelLongerThanIgsNamesHold", "TSTAZI-EXTENDED-1", "NONE", nullptr, 0, ANTDB_ERROR_ARGUMENT,
                     ANTDB_TYPE_MEAN, "", 0},
        ReceiverCase{"SatelliteIsNoReceiver", "BLOCK IIA", nullptr, nullptr, 0, ANTDB_ERROR_NOT_FOUND,
                     ANTDB_TYPE_MEAN, "", 0}),
    [](const ::testing::TestParamInfo<ReceiverCase>& param) { return std::string(param.param.label); });

TEST_F(AntennaDatabase, EveryFrequencyOfTheBlockWithItsOffsetInMetres) {
  const antdb_antenna* antenna = Receiver("TSTAZI", "NONE");
  ASSERT_NE(antenna, nullptr);
  const antdb_antenna_info info = Info(antenna);
  EXPECT_STREQ(info.calibration, "ROBOT Geo++ GmbH 01-JAN-20");
  EXPECT_STREQ(info.table, "calibrations.atx");
  ASSERT_EQ(info.frequency_count, 4);
  // The codes are expected in this order by index; index 4 equals the count and must give null.
  const char* codes[] = {"G01", "G02", "E01", "R01"};
  for (int k = 0; k < 4; ++k) EXPECT_STREQ(antdb_frequency_code(antenna, k), codes[k]);
  EXPECT_EQ(antdb_frequency_code(antenna, 4), nullptr);
  double offset[3] = {};
  ASSERT_EQ(antdb_offset(antenna, "R01", offset), ANTDB_OK);
  // Components are north, east and up in metres: 0.00160 is 1.60 mm.
  EXPECT_NEAR(offset[0], 0.00160, kTolerance);
  EXPECT_NEAR(offset[1], -0.00080, kTolerance);
  EXPECT_NEAR(offset[2], 0.06190, kTolerance);
  // A frequency the block lacks is an error of its own, with no other frequency put in its place,
  // and the message names the code asked for.
  EXPECT_EQ(antdb_offset(antenna, "C07", offset), ANTDB_ERROR_NO_FREQUENCY);
  EXPECT_NE(std::string(antdb_last_error()).find("C07"), std::string::npos);
}

TEST_F(AntennaDatabase, GridHasTheFileStepsAndFillsACallerSizedBuffer) {
  const antdb_antenna* antenna = Receiver("TSTAZI", "NONE");
  ASSERT_NE(antenna, nullptr);
  antdb_grid grid{};
  size_t needed = 0;
  // A null buffer of capacity 0 is a valid size query: it fills the grid description and the
  // number of values needed.
  ASSERT_EQ(antdb_grid_of(antenna, "G01", &grid, nullptr, 0, &needed), ANTDB_OK);
  EXPECT_EQ(grid.zenith_start, 0.0);
  EXPECT_EQ(grid.zenith_end, 90.0);
  EXPECT_EQ(grid.zenith_step, 30.0);
  EXPECT_EQ(grid.zenith_count, 4);
  EXPECT_EQ(grid.azimuth_step, 90.0);
  EXPECT_EQ(grid.azimuth_count, 5);
  // Zenith 0 to 90 in steps of 30 gives 4 columns and azimuth 0 to 360 in steps of 90 gives 5
  // rows; with the NOAZI row in front that is 4 + 5 * 4 = 24.
  ASSERT_EQ(needed, 24u);
  // One element more than needed, filled with -7, shows a write past the end.
  std::vector<double> values(needed + 1, -7.0);
  // A buffer that is too small is no error: the first 6 values are written and the call succeeds.
  ASSERT_EQ(antdb_grid_of(antenna, "G01", &grid, values.data(), 6, &needed), ANTDB_OK);
  // The NOAZI row takes indices 0 to 3. After it, azimuth row r and zenith column z are at 4 + 4 *
  // r + z, so index 5 is row 0, column 1.
  EXPECT_NEAR(values[3], 0.0044, kTolerance);  // NOAZI at zenith 90
  EXPECT_NEAR(values[5], 0.0007, kTolerance);  // azimuth 0, zenith 30
  EXPECT_EQ(values[6], -7.0);                  // past the capacity: untouched
  ASSERT_EQ(antdb_grid_of(antenna, "G01", &grid, values.data(), values.size(), &needed), ANTDB_OK);
  // Row 4, column 3: 4 + 4 * 4 + 3 = 23, the last value of the grid.
  EXPECT_NEAR(values[23], 0.0025, kTolerance);  // azimuth 360, zenith 90
  EXPECT_EQ(values[24], -7.0);

  // A zenith step that is no whole number of degrees stays as the file has it.
  const antdb_antenna* stepped = Receiver("TSTSTEP", "NONE");
  ASSERT_NE(stepped, nullptr);
  ASSERT_EQ(antdb_grid_of(stepped, "G02", &grid, nullptr, 0, &needed), ANTDB_OK);
  // 90 / 22.5 + 1 gives 5 columns. Without azimuth rows the NOAZI row is the whole grid, so 5
  // values are needed.
  EXPECT_EQ(grid.zenith_step, 22.5);
  EXPECT_EQ(grid.zenith_count, 5);
  EXPECT_EQ(grid.azimuth_count, 0);
  EXPECT_EQ(needed, 5u);
}

// Corrections: offset projected on the direction minus the bilinear
// variation, at grid nodes, inside a cell, across 360 degrees, for an
// elevation-only frequency and on the file's own 22.5-degree step.
struct CorrectionCase {
  const char* label;
  const char* type;
  const char* code;
  double elevation;
  double azimuth;
  double variationMm;  // expected, from the fixture's values
};
// Runs each case on the fixture's handle, with the same pairing of bases as ReceiverLookup.
class Corrections : public AntennaDatabase, public ::testing::WithParamInterface<CorrectionCase> {};

// Rebuilds the correction from its parts. The offset is read back from the library, so this checks
// the projection and the sign, while the variation is compared with a figure written in the case.
TEST_P(Corrections, OffsetProjectedMinusVariation) {
  const CorrectionCase& c = GetParam();
  const antdb_antenna* antenna = Receiver(c.type, "NONE");
  ASSERT_NE(antenna, nullptr);
  double offset[3];
  ASSERT_EQ(antdb_offset(antenna, c.code, offset), ANTDB_OK);
  const double e = c.elevation * kDegree;
  const double a = c.azimuth * kDegree;
  // The direction's unit vector is (cos e cos a, cos e sin a, sin e). For elevation 60 and azimuth
  // 90 the north part vanishes, leaving half the east offset plus 0.866 of the up offset, minus
  // 0.80 mm.
  const double expected = (offset[0] * std::cos(a) + offset[1] * std::sin(a)) * std::cos(e) +
                          offset[2] * std::sin(e) - c.variationMm * 0.001;
  EXPECT_NEAR(Correction(antenna, c.code, ANTDB_ELEVATION, c.elevation, c.azimuth), expected, kTolerance);
  double variation = NAN;
  ASSERT_EQ(antdb_variation(antenna, c.code, ANTDB_ELEVATION, c.elevation, c.azimuth, &variation), ANTDB_OK);
  EXPECT_NEAR(variation, c.variationMm * 0.001, kTolerance);
  // A zenith angle is 90 degrees minus the elevation.
  EXPECT_EQ(Correction(antenna, c.code, ANTDB_ZENITH, 90.0 - c.elevation, c.azimuth),
            Correction(antenna, c.code, ANTDB_ELEVATION, c.elevation, c.azimuth));
}

// Grids run in zenith angle, so elevation 60 is the column at zenith 30. "InsideACell" lies at
// zenith 45 and azimuth 45, the middle of a 30 by 90 degree cell, and expects the mean of its four
// corners, 1.10 mm. Azimuth 315 is halfway between the rows 270 and 360, giving 1.05 mm. Elevation
// 75 is zenith 15, halfway between the first two columns of an elevation-only frequency, where the
// azimuth affects the offset part alone. Elevation 56.25 is zenith 33.75, halfway between columns
// at 22.5 and 45.
INSTANTIATE_TEST_SUITE_P(
    AntennaDatabase, Corrections,
    ::testing::Values(CorrectionCase{"Node", "TSTAZI", "G01", 60.0, 90.0, 0.80},
                      CorrectionCase{"InsideACell", "TSTAZI", "G01", 45.0, 45.0, (0.70 + 1.40 + 0.80 + 1.50) / 4},
                      CorrectionCase{"LastColumnIs360", "TSTAZI", "G01", 60.0, 315.0, (1.00 + 1.10) / 2},
                      CorrectionCase{"SecondFrequency", "TSTAZI", "G02", 30.0, 180.0, 0.60},
                      CorrectionCase{"ElevationOnly", "TSTAZI", "E01", 75.0, 200.0, (0.00 + 0.90) / 2},
                      CorrectionCase{"FileStepOf22Point5", "TSTSTEP", "G01", 56.25, 10.0, 1.50},
                      // Rows of 19 values run past column 60, as in real files.
                      CorrectionCase{"RowsOfRealWidth", "TSTWIDE", "G01", 30.0, 60.0, (0.16 + 0.41) / 2}),
    [](const ::testing::TestParamInfo<CorrectionCase>& param) { return std::string(param.param.label); });

TEST_F(AntennaDatabase, ArraysGiveTheSingleCorrectionsAndFailWhole) {
  const antdb_antenna* antenna = Receiver("TSTAZI", "NONE");
  ASSERT_NE(antenna, nullptr);
  const double elevations[] = {5.0, 37.5, 88.0};
  const double azimuths[] = {0.0, 123.0, 359.0};
  double metres[3] = {};
  ASSERT_EQ(antdb_corrections(antenna, "G02", ANTDB_ELEVATION, 3, elevations, azimuths, metres), ANTDB_OK);
  for (int k = 0; k < 3; ++k) {
    // Compared for equality and not within a tolerance: the array call has to give the very same
    // doubles as the single call.
    EXPECT_EQ(metres[k], Correction(antenna, "G02", ANTDB_ELEVATION, elevations[k], azimuths[k])) << k;
  }
  // The bad direction is in the middle, with a good one before it and after it.
  const double broken[] = {5.0, NAN, 88.0};
  double untouched[3] = {1.0, 2.0, 3.0};
  EXPECT_EQ(antdb_corrections(antenna, "G02", ANTDB_ELEVATION, 3, broken, azimuths, untouched), ANTDB_ERROR_ARGUMENT);
  // The message counts directions from 0, so the NaN is "direction 1".
  EXPECT_NE(std::string(antdb_last_error()).find("direction 1"), std::string::npos) << antdb_last_error();
  // Direction 0 was valid, yet its result is untouched: a failing array call may not leave partial
  // results behind.
  EXPECT_EQ(untouched[0], 1.0);
  EXPECT_EQ(untouched[2], 3.0);
  // The cast makes a value outside the enumeration, which has to be refused like any other bad
  // argument.
  EXPECT_EQ(antdb_corrections(antenna, "G02", static_cast<antdb_angle>(7), 3, elevations, azimuths, metres),
            ANTDB_ERROR_ARGUMENT);
}

TEST_F(AntennaDatabase, IonosphereFreeFromTheCarrierFrequencies) {
  double a1 = 0.0;
  double a2 = 0.0;
  ASSERT_EQ(antdb_iono_free_coefficients("G01", "G02", &a1, &a2), ANTDB_OK);
  // f1 = 154 f0 and f2 = 120 f0: a1 = 154^2 / (154^2 - 120^2).
  EXPECT_NEAR(a1, 23716.0 / 9316.0, 1e-12);
  // a2 = -120^2 / (154^2 - 120^2), about -1.5457. With a1 at about 2.5457 the two add up to 1.
  EXPECT_NEAR(a2, -14400.0 / 9316.0, 1e-12);
  // G01 and E01 share 1575.42 MHz, so the difference of the squared frequencies, the divisor,
  // would be zero.
  EXPECT_EQ(antdb_iono_free_coefficients("G01", "E01", &a1, &a2), ANTDB_ERROR_ARGUMENT);  // one carrier
  EXPECT_EQ(antdb_iono_free_coefficients("G01", "X99", &a1, &a2), ANTDB_ERROR_ARGUMENT);
  double hertz = 0.0;
  ASSERT_EQ(antdb_carrier_hz("E05", &hertz), ANTDB_OK);
  EXPECT_EQ(hertz, 1176.45e6);

  // Asked for again because the two failing calls above were given the same variables.
  ASSERT_EQ(antdb_iono_free_coefficients("G01", "G02", &a1, &a2), ANTDB_OK);
  const antdb_antenna* antenna = Receiver("TSTAZI", "NONE");
  ASSERT_NE(antenna, nullptr);
  const double elevation = 40.0;
  const double azimuth = 70.0;
  double combined = NAN;
  // An array of one direction: the addresses of the single values serve as the arrays.
  ASSERT_EQ(antdb_iono_free_corrections(antenna, "G01", "G02", ANTDB_ELEVATION, 1, &elevation, &azimuth, &combined),
            ANTDB_OK);
  // The combination applies to whole corrections, offset and variation together, with a1 on the
  // first code and a2 on the second.
  EXPECT_NEAR(combined,
              a1 * Correction(antenna, "G01", ANTDB_ELEVATION, elevation, azimuth) +
                  a2 * Correction(antenna, "G02", ANTDB_ELEVATION, elevation, azimuth),
              kTolerance);
  // G05 is not among the four frequencies of TSTAZI, so the failure comes from the antenna and not
  // from the pair of codes.
  EXPECT_EQ(antdb_iono_free_corrections(antenna, "G01", "G05", ANTDB_ELEVATION, 1, &elevation, &azimuth, &combined),
            ANTDB_ERROR_NO_FREQUENCY);
}

// Satellites by PRN or SVN at a date: the validity windows decide which
// block; a date between two windows finds none.
struct SatelliteCase {
  const char* label;
  // Chooses the lookup and with it the meaning of `number`: an SVN when true, a PRN when false.
  bool bySvn;
  int number;
  int year;  // 0: no date (the current antenna)
  int month;
  antdb_status status;
  // Compared only when a satellite is found.
  const char* block;
};
// Runs each case on the fixture's handle.
class Satellites : public AntennaDatabase, public ::testing::WithParamInterface<SatelliteCase> {};

TEST_P(Satellites, ValidityWindowsDecide) {
  const SatelliteCase& c = GetParam();
  // Noon on the first of the month. For year 0 this is no real date, but it is never passed on:
  // the calls below get null instead.
  const antdb_epoch at{c.year, c.month, 1, 12, 0, 0.0};
  const antdb_antenna* antenna = nullptr;
  const antdb_status status = c.bySvn
                                  ? antdb_find_satellite_svn(handle_.db, 'G', c.number, c.year ? &at : nullptr, &antenna)
                                  : antdb_find_satellite_prn(handle_.db, 'G', c.number, c.year ? &at : nullptr, &antenna);
  ASSERT_EQ(status, c.status) << antdb_last_error();
  if (status != ANTDB_OK) return;
  const antdb_antenna_info info = Info(antenna);
  EXPECT_EQ(info.kind, ANTDB_SATELLITE);
  EXPECT_STREQ(info.name, c.block);
  // Both blocks that the rows find carry PRN G01, also when the lookup went by SVN.
  EXPECT_STREQ(info.satellite, "G01");
}

// PRN 1 belongs to two blocks in turn, so the date alone picks between BLOCK IIA and BLOCK IIR-M,
// and January 2009 falls in the gap. Without a date the satellite has to be valid now: PRN 1 gives
// the later block, while SVN 32, whose window has closed, is not found even though its block is in
// the file.
INSTANTIATE_TEST_SUITE_P(
    AntennaDatabase, Satellites,
    ::testing::Values(SatelliteCase{"PrnInFirstWindow", false, 1, 2000, 1, ANTDB_OK, "BLOCK IIA"},
                      SatelliteCase{"PrnInSecondWindow", false, 1, 2015, 6, ANTDB_OK, "BLOCK IIR-M"},
                      SatelliteCase{"PrnBetweenWindows", false, 1, 2009, 1, ANTDB_ERROR_NOT_FOUND, ""},
                      SatelliteCase{"PrnBeforeAnyWindow", false, 1, 1990, 1, ANTDB_ERROR_NOT_FOUND, ""},
                      SatelliteCase{"PrnNow", false, 1, 0, 0, ANTDB_OK, "BLOCK IIR-M"},
                      SatelliteCase{"SvnInItsWindow", true, 32, 2001, 3, ANTDB_OK, "BLOCK IIA"},
                      SatelliteCase{"SvnEndedIsNotNow", true, 32, 0, 0, ANTDB_ERROR_NOT_FOUND, ""},
                      SatelliteCase{"OtherPrn", false, 2, 2015, 6, ANTDB_ERROR_NOT_FOUND, ""}),
    [](const ::testing::TestParamInfo<SatelliteCase>& param) { return std::string(param.param.label); });

TEST_F(AntennaDatabase, SatelliteHasBodyFrameOffsetAndNadirVariation) {
  // Inside the first window, so PRN 1 is the BLOCK IIA satellite with SVN 32.
  const antdb_epoch at{2005, 6, 1, 0, 0, 0.0};
  const antdb_antenna* antenna = nullptr;
  ASSERT_EQ(antdb_find_satellite_prn(handle_.db, 'G', 1, &at, &antenna), ANTDB_OK);
  const antdb_antenna_info info = Info(antenna);
  EXPECT_STREQ(info.svn, "G032");
  EXPECT_STREQ(info.cospar, "1992-079A");
  ASSERT_EQ(info.has_valid_from, 1);
  EXPECT_EQ(info.valid_from.year, 1992);
  EXPECT_EQ(info.valid_from.month, 11);
  ASSERT_EQ(info.has_valid_until, 1);
  EXPECT_EQ(info.valid_until.day, 16);
  // The fraction of the second has to survive, hence a tolerance far below the 1e-7 that separates
  // it from 60.
  EXPECT_NEAR(info.valid_until.second, 59.9999999, 1e-9);
  double offset[3];
  ASSERT_EQ(antdb_offset(antenna, "G01", offset), ANTDB_OK);
  EXPECT_NEAR(offset[2], 2.3195, kTolerance);  // z in the body frame
  double variation = NAN;
  // For a satellite the angle passed as ANTDB_ZENITH is the nadir angle.
  ASSERT_EQ(antdb_variation(antenna, "G01", ANTDB_ZENITH, 7.0, 0.0, &variation), ANTDB_OK);
  EXPECT_NEAR(variation, 0.0002, kTolerance);
  ASSERT_EQ(antdb_variation(antenna, "G01", ANTDB_ZENITH, 3.5, 0.0, &variation), ANTDB_OK);
  EXPECT_NEAR(variation, -0.0003, kTolerance);
  double metres = NAN;
  // Offsets and variations are served for a satellite, but the combined correction is refused by
  // kind.
  EXPECT_EQ(antdb_correction(antenna, "G01", ANTDB_ZENITH, 7.0, 0.0, &metres), ANTDB_ERROR_KIND);
  EXPECT_EQ(antdb_find_satellite_prn(handle_.db, 'X', 1, &at, &antenna), ANTDB_ERROR_ARGUMENT);
  // Month 13, with a PRN that would be found at a valid date: the date itself is an argument
  // error, not a miss.
  const antdb_epoch notADate{2005, 13, 1, 0, 0, 0.0};
  EXPECT_EQ(antdb_find_satellite_prn(handle_.db, 'G', 1, &notADate, &antenna), ANTDB_ERROR_ARGUMENT);
}

// A broken block is left out; the blocks around it still serve.
TEST(AntennaDatabaseReader, MalformedBlockIsSkippedAlone) {
  // Declared before the handle, so it is destroyed after it and the database is closed first.
  const testsupport::ScratchDirectory dir;
  // Takes the azimuth 270 row out of a grid with a 90 degree step, which leaves the block
  // incomplete. If the fixture's row changes, ReplaceFirst reports it.
  const std::string text = ReplaceFirst(ReadFile(kCalibrations), "   270.0    0.30    1.00    1.70    2.40\n", "");
  const Handle handle(dir.Write("broken.atx", text).string());
  ASSERT_EQ(handle.status, ANTDB_OK) << antdb_last_error();
  const antdb_antenna* antenna = nullptr;
  // The type mean was in the damaged block. The intact calibration of serial 12345 may not stand
  // in for it; it is found only when that serial is asked for, as the next lookup does.
  EXPECT_EQ(antdb_find_receiver(handle.db, "TSTAZI", "NONE", nullptr, ANTDB_ANY_TABLE, 0, &antenna, nullptr),
            ANTDB_ERROR_NOT_FOUND);
  EXPECT_EQ(antdb_find_receiver(handle.db, "TSTAZI", "NONE", "12345", ANTDB_ANY_TABLE, 0, &antenna, nullptr), ANTDB_OK);
  EXPECT_EQ(antdb_find_satellite_prn(handle.db, 'G', 1, nullptr, &antenna), ANTDB_OK);
}

// The real NGS calibrations of the default database: the figure the
// program prints for `antfac pcc AOAD/M_T --el 30 --az 45`.
TEST(AntennaDatabaseRealFile, DefaultDatabaseGivesTheProgramsFigure) {
  const Handle handle("");
  ASSERT_EQ(handle.status, ANTDB_OK) << antdb_last_error();
  const antdb_antenna* antenna = nullptr;
  ASSERT_EQ(antdb_find_receiver(handle.db, "AOAD/M_T", "NONE", nullptr, ANTDB_ANY_TABLE, 0, &antenna, nullptr),
            ANTDB_OK);
  double l1 = NAN;
  double l2 = NAN;
  ASSERT_EQ(antdb_correction(antenna, "G01", ANTDB_ELEVATION, 30.0, 45.0, &l1), ANTDB_OK);
  ASSERT_EQ(antdb_correction(antenna, "G02", ANTDB_ELEVATION, 30.0, 45.0, &l2), ANTDB_OK);
  // The expected figures have six decimals of a metre, so half a unit of the last one is allowed.
  EXPECT_NEAR(l1, 0.051961, 5e-7);
  EXPECT_NEAR(l2, 0.063621, 5e-7);
  antdb_grid grid{};
  // The count of needed values may be left out by passing null.
  ASSERT_EQ(antdb_grid_of(antenna, "G01", &grid, nullptr, 0, nullptr), ANTDB_OK);
  EXPECT_EQ(grid.zenith_count, 19);
  EXPECT_EQ(grid.zenith_step, 5.0);
  // This grid has no azimuth rows, so azimuth 45 enters the figures above through the horizontal
  // offset alone. The 19 columns are 90 / 5 + 1.
  EXPECT_EQ(grid.azimuth_count, 0);
}

}  // namespace
