/*
 * Checks the phase-centre corrections of an antenna against independent computations, and checks
 * when its variation grid is loaded, kept or dropped. A test builds a GridLibrary, whose members
 * are the answers of the fake library, takes a HeldAntenna and sends it requests; the fake's call
 * log then shows which library functions each request cost. The grid is read at the first request
 * and not when the antenna is created, so a test can still change the library's members in
 * between. Expected values repeat the order of the floating-point operations, because most
 * comparisons are exact.
 */
#include <cmath>
#include <cstring>
#include <memory>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "antenna/CAntenna.h"
#include "antenna/GridArena.h"
#include "antenna/PhaseCenterModel.h"
#include "binding/PcvOperations.h"
#include "tests/antenna/CAntennaProbe.h"
#include "tests/antenna/GridLibrary.h"
#include "tests/antenna/HeldAntenna.h"
#include "tests/antenna/CacheState.h"
#include "tests/antenna/FailingAllocator.h"
#include "tests/fake/FakeLibrary.h"

namespace {

using pcvfake::FakeLibrary;
using pcvfake::MakeRecord;
using testsupport::GridLibrary;
using testsupport::GridShape;
using testsupport::HeldAntenna;
using testsupport::kDegreesPerRadian;
using testsupport::Radians;

constexpr int kNumber = 9;
// Preset into outputs so that a missing write, or an unwanted one, shows in the comparison.
constexpr double kUntouched = -777.25;

// The fields are first elevation, last elevation, elevation step, azimuth step and second grid.
// This shape has (90 - 0) / 10 + 1 = 10 rows and a single column.
constexpr GridShape kTens{0, 90, 10, 0, false};
// 19 rows and 360 / 5 + 1 = 73 columns, the last column at 360 degrees.
constexpr GridShape kFive{0, 90, 5, 5, true};
// 92 / 5 truncates to 18, so the last row lies at 90 and elevations from 90 to 92 have no row
// above them.
constexpr GridShape kFiveTo92{0, 92, 5, 5, false};
constexpr GridShape kFromTen{10, 90, 5, 0, false};
// A step that is not positive gives a single column, just as 0 does.
constexpr GridShape kNegativeAzimuthStep{0, 90, 5, -5, true};
// 360 / 7 truncates to 51, so the last column lies at 357 and the range from 357 to 360 has to
// close onto column 0.
constexpr GridShape kSeven{0, 90, 5, 7, true};

// Gives each test a reset fake and expects an empty antenna cache afterwards. TearDown runs after
// the test body, so a HeldAntenna local to the body has given its reference back by then.
class PhaseCenterTest : public testing::Test {
 protected:
  void SetUp() override { FakeLibrary::Instance().Reset(); }
  void TearDown() override { EXPECT_EQ(testsupport::LiveCacheEntries(), ""); }

  // Both count calls in the fake's log, so ClearLog and Reset start them again from zero.
  static int Loads() { return FakeLibrary::Instance().CountOf(pcvlib::kOrdGetVariationGrid); }
  static int Checks() { return FakeLibrary::Instance().CountOf(pcvlib::kOrdCheckVariation); }
  // The status is 0 with and without a grid; only the output tells them apart. The request also
  // checks the table name and may load, so it changes the call counts.
  static bool HasGrid(CAntenna* antenna) {
    bool result = false;
    EXPECT_EQ(antenna->HasVariationGrid(&result), 0);
    return result;
  }
};

// The offsets (north, east, up; millimetres) projected onto the direction in
// metres, minus the variation, in the fixed order of the correction.
double ExpectedCorrection(const float (&offset)[3], double elevation, double azimuth, double variation) {
  // The floats are widened before any product. With an up offset of 60 at 90 degrees of elevation
  // and no variation, the result is 60 * 1 * 0.001 = 0.06, apart from the tiny horizontal rest.
  const double north = offset[0], east = offset[1], up = offset[2];
  const double h = (north * std::cos(azimuth) + east * std::sin(azimuth)) * 0.001 * std::cos(elevation);
  // The variation is taken from the up term before the horizontal part is added; another grouping
  // could round differently and fail the exact comparisons.
  return h + (up * std::sin(elevation) * 0.001 - variation);
}

TEST_F(PhaseCenterTest, WorkedExample) {
  GridLibrary library(kTens);
  // Row i holds the value i, so an interpolated value reads directly as a fractional row. The
  // change is in time because the antenna has not asked for its grid yet.
  for (int i = 0; i < 10; ++i) library.values1[static_cast<size_t>(i)] = static_cast<float>(i);
  // Without north and east offsets the horizontal part is zero, and only the up term and the
  // variation remain.
  library.header.offset1[0] = library.header.offset1[1] = 0.0f;
  library.header.offset1[2] = 100.0f;
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber));

  const double elevation = 0.7853981633974483;
  double c1 = kUntouched, c2 = kUntouched;
  ASSERT_EQ(antenna->GetPhaseCenterCorrection(elevation, 0.0, &c1, &c2), 0);
  // E = 45 degrees: q = 4.5, i0 = 4, i1 = 5, t = (E - 4 * 10 - 0) / 10 = 0.5,
  // u = 0; the variation is 0.001 * (v(5) * t + (1 - t) * v(4)) = 0.0045.
  const double e = std::fabs(elevation * kDegreesPerRadian);
  const double t = (e - 4 * 10.0 - 0.0) / 10.0;
  // The terms with the factor u = 0 are written out to keep the four terms in the order used by
  // the general formula.
  const double variation = 0.001 * ((1.0 - 0.0) * 5.0 * t + (1.0 - t) * 4.0 * 0.0 + 5.0 * t * 0.0 +
                                    (1.0 - 0.0) * (1.0 - t) * 4.0);
  // 100 * 0.7071068 * 0.001 = 0.0707107, less 0.0045, gives 0.0662107.
  const double expected = 0.0 + (100.0 * std::sin(elevation) * 0.001 - variation);
  EXPECT_EQ(c1, expected);
  EXPECT_NEAR(c1, 0.0662107, 5e-8) << "the value quoted to seven digits";
  EXPECT_EQ(c2, ExpectedCorrection(library.header.offset2, elevation, 0.0, 0.0))
      << "no second grid: the projection of offset2 alone";
}

// One direction with the rows and columns that its look-up must use, chosen by hand so that the
// expectation does not depend on any index computation. For example, 315 degrees on kFive less
// three times 90 leaves 45, which is row 9.
struct LookupCase {
  const char* name;
  GridShape shape;
  double elevation;  // degrees
  double azimuth;    // degrees
  int elevTurns;     // elevEnd subtracted by hand
  int azimuthTurns;  // 360 subtracted by hand
  int i0, i1, j0;
  int j1;            // the column read for j1; -1: counts as 0.0 and is not read
};

// Names the case in test listings.
void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }

class LookupTest : public PhaseCenterTest, public testing::WithParamInterface<LookupCase> {};

TEST_P(LookupTest, InterpolatesAndCorrectsExactly) {
  const LookupCase& c = GetParam();
  GridLibrary library(c.shape);
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber));
  // This request makes the antenna load its grid before InterpolateVariation is called directly.
  ASSERT_TRUE(HasGrid(antenna.get()));

  const double elevation = Radians(c.elevation);
  const double azimuth = Radians(c.azimuth);
  // The by-hand reduction below starts from the same products; an angle that
  // fell on the other side of a row or column would break the hand-chosen
  // indices and fail the comparison.

  const PhaseGridRecord& h = library.header;
  // The elevation's period is the header's elevEnd, not a fixed 90. The absolute value comes
  // first, so -32.5 degrees uses the same rows as 32.5.
  const double e = std::fabs(elevation * kDegreesPerRadian) - c.elevTurns * static_cast<double>(h.elevEnd);
  double a = std::fabs(azimuth * kDegreesPerRadian) - c.azimuthTurns * 360.0;
  if (h.azimuthStep == 0) a = 0.0;
  // The formula counts from i1 - 1 and not from i0, which matters where both are the same row. At
  // 91 degrees on kFiveTo92, i0 = i1 = 18 and t = (91 - 85) / 5 = 1.2; the weights 1.2 and -0.2
  // fall on one row and add up to 1, so that row's value comes out, up to rounding.
  const double t = (e - (c.i1 - 1) * static_cast<double>(h.elevStep) - h.elevStart) / h.elevStep;
  // For 47 degrees on 5-degree columns, j0 = 9 and u = (47 - 45) / 5 = 0.4.
  const double u = h.azimuthStep > 0 ? (a - c.j0 * static_cast<double>(h.azimuthStep)) / h.azimuthStep : 0.0;
  auto expected = [&](auto value) {
    // A column of -1 stands for one past the end that has no weight, so its value must not be read
    // from the array.
    auto v = [&](int i, int j) { return j < 0 ? 0.0 : value(i, j); };
    return 0.001 * ((1 - u) * v(c.i1, c.j0) * t + (1 - t) * v(c.i0, c.j1) * u + v(c.i1, c.j1) * t * u +
                    (1 - u) * (1 - t) * v(c.i0, c.j0));
  };
  const double p1 = expected([&](int i, int j) { return library.Value1(i, j); });
  const double p2 = c.shape.secondGrid ? expected([&](int i, int j) { return library.Value2(i, j); }) : 0.0;

  double v1 = kUntouched, v2 = kUntouched;
  antenna->InterpolateVariation(elevation, azimuth, &v1, &v2);
  // Compared for equality, not nearness: the order of the four products and their sum is part of
  // what is being tested.
  EXPECT_EQ(v1, p1);
  EXPECT_EQ(v2, p2);

  double c1 = kUntouched, c2 = kUntouched;
  ASSERT_EQ(antenna->GetPhaseCenterCorrection(elevation, azimuth, &c1, &c2), 0);
  EXPECT_EQ(c1, ExpectedCorrection(h.offset1, elevation, azimuth, p1));
  EXPECT_EQ(c2, ExpectedCorrection(h.offset2, elevation, azimuth, p2));
}

// Angles on a boundary are the delicate ones. 720 degrees is reduced once to 360 and stays there,
// at column 72. 7.5 degrees on kFromTen lies half a step below the first row and extrapolates from
// rows 0 and 1 with t = -0.5, while 3 degrees lies more than a step below and uses row 0 alone.
// 358 degrees on kSeven has j0 = 51 at 357 and takes column 0 as its neighbour, with u = 1/7.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookupTest,
    testing::Values(
        LookupCase{"interior", kFive, 32.5, 47, 0, 0, 6, 7, 9, 10},
        LookupCase{"negative_elevation_looks_up_its_mirror", kFive, -32.5, 47, 0, 0, 6, 7, 9, 10},
        LookupCase{"azimuth_minus_10_looks_up_10", kFive, 20, -10, 0, 0, 4, 5, 2, 3},
        LookupCase{"azimuth_370_looks_up_10", kFive, 20, 370, 0, 1, 4, 5, 2, 3},
        LookupCase{"azimuth_three_turns", kFive, 20, 1100, 0, 3, 4, 5, 4, 5},
        LookupCase{"azimuth_360_last_column_alone", kFive, 90, 360, 0, 0, 18, 18, 72, -1},
        LookupCase{"azimuth_720_stays_at_360", kFive, 20, 720, 0, 1, 4, 5, 72, -1},
        LookupCase{"elevation_100_looks_up_10", kFive, 100, 0, 1, 0, 2, 3, 0, 1},
        LookupCase{"elevation_315_three_turns", kFive, 315, 12.5, 3, 0, 9, 10, 2, 3},
        LookupCase{"elevation_180_stays_at_90", kFive, 180, 12.5, 1, 0, 18, 18, 2, 3},
        LookupCase{"elevation_at_last_row", kFive, 90, 12.5, 0, 0, 18, 18, 2, 3},
        LookupCase{"last_row_alone_up_to_elev_end", kFiveTo92, 91, 0, 0, 0, 18, 18, 0, 1},
        LookupCase{"below_first_row_extrapolates", kFromTen, 7.5, 0, 0, 0, 0, 1, 0, 0},
        LookupCase{"far_below_first_row_uses_it", kFromTen, 3, 0, 0, 0, 0, 0, 0, 0},
        LookupCase{"azimuth_step_0_ignores_azimuth", kFromTen, 40, 123, 0, 0, 6, 7, 0, 0},
        LookupCase{"negative_azimuth_step_ignores_azimuth", kNegativeAzimuthStep, 40, 123, 0, 0, 8, 9, 0, 0},
        LookupCase{"step_7_above_last_column_wraps_to_0", kSeven, 45, 358, 0, 0, 9, 10, 51, 0},
        LookupCase{"step_7_on_last_column", kSeven, 45, 357, 0, 0, 9, 10, 51, -1}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- Every direction, bit for bit -----------------------------------------------------

// The look-up and the corrections as the algorithm states them, one frequency
// at a time, with the repeated subtractions: the reference for directions
// anywhere, against which the antenna's results must agree in every bit.
struct Expected {
  // The variations already carry the factor 0.001, so they can be subtracted from the projected
  // offsets as they are.
  double variation1, variation2, correction1, correction2;
};

// Works out the indices that LookupCase gives by hand. It needs a positive elevStep and elevEnd
// and a finite angle; with huge angles its loops would not end.
Expected ReferenceLookup(const GridLibrary& library, double elevation, double azimuth) {
  const PhaseGridRecord& h = library.header;
  double e = std::fabs(elevation * kDegreesPerRadian);
  while (e > h.elevEnd) e -= h.elevEnd;
  // The loop below compares strictly, so 720 comes down to 360 and not to 0.
  double a = std::fabs(azimuth * kDegreesPerRadian);
  while (a > 360.0) a -= 360.0;
  if (h.azimuthStep == 0) a = 0.0;
  // Index of the last row: 18 for both kFive and kFiveTo92.
  const int n = (h.elevEnd - h.elevStart) / h.elevStep;
  const double q = (e - h.elevStart) / h.elevStep;
  // The cast truncates towards zero, so a q of -0.5 gives row 0 and still extrapolates, while -1.4
  // gives -1, which the next lines raise to row 0 for both indices.
  const int32_t r = static_cast<int32_t>(q);
  const int i0 = r < 0 ? 0 : r;
  int i1 = r + 1 < 0 ? 0 : r + 1;
  // Past the last row both indices name that row, so nothing is read beyond the array.
  if (i1 > n) i1 = i0;
  int j0 = 0, j1 = 0, columns = 1;
  double u = 0.0;
  // With a step of zero or less, both columns stay 0 and u stays 0.0, so the azimuth has no
  // influence on the variation.
  if (h.azimuthStep > 0) {
    // For 358 degrees and a step of 7 this gives j0 = 51 and j1 = 52, one past the 52 columns; the
    // lambda below then takes column 0.
    j0 = static_cast<int>(a / h.azimuthStep);
    j1 = j0 + 1;
    columns = 360 / h.azimuthStep + 1;
    u = (a - j0 * static_cast<double>(h.azimuthStep)) / h.azimuthStep;
  }
  // Uses i1 - 1 even where i1 was clamped. At 90 degrees on kFive, i0 = i1 = 18 and t = (90 - 85)
  // / 5 = 1, which gives the last row its full weight.
  const double t = (e - (i1 - 1) * static_cast<double>(h.elevStep) - h.elevStart) / h.elevStep;
  auto variation = [&](auto value) {
    // Beyond the last column: 0.0 with u = 0, else column 0.
    auto v = [&](int i, int j) { return j < columns ? value(i, j) : (u == 0.0 ? 0.0 : value(i, 0)); };
    return 0.001 * ((1.0 - u) * v(i1, j0) * t + (1.0 - t) * v(i0, j1) * u + v(i1, j1) * t * u +
                    (1.0 - u) * (1.0 - t) * v(i0, j0));
  };
  Expected x{};
  x.variation1 = variation([&](int i, int j) { return library.Value1(i, j); });
  x.variation2 = h.hasSecondGrid != 0 ? variation([&](int i, int j) { return library.Value2(i, j); }) : 0.0;
  x.correction1 = ExpectedCorrection(h.offset1, elevation, azimuth, x.variation1);
  x.correction2 = ExpectedCorrection(h.offset2, elevation, azimuth, x.variation2);
  return x;
}

// Stricter than ==, which takes 0.0 and -0.0 as equal; it also accepts two NaNs of the same bits,
// which == does not.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Random directions over several turns, both signs, and the angles within a
// few roundings of every row and column boundary, on grids of every shape.
TEST_F(PhaseCenterTest, EveryDirectionMatchesTheReferenceBitForBit) {
  const struct {
    const char* name;
    GridShape shape;
  } grids[] = {
      {"azimuth grid, two frequencies", kFive},
      {"elevation only", kTens},
      {"step 7, two frequencies", kSeven},
      {"starting at 10", kFromTen},
      {"elevation end 92", kFiveTo92},
      {"negative azimuth step", kNegativeAzimuthStep},
  };
  // The seed is fixed, so each run with the same standard library tests the same directions.
  std::mt19937_64 random(20261225);
  std::uniform_real_distribution<double> anyElevation(-Radians(200), Radians(200));
  std::uniform_real_distribution<double> anyAzimuth(-Radians(800), Radians(800));
  for (const auto& grid : grids) {
    SCOPED_TRACE(grid.name);
    GridLibrary library(grid.shape);
    HeldAntenna antenna(MakeRecord("ANT", "", kNumber));
    ASSERT_TRUE(HasGrid(antenna.get()));
    std::vector<std::pair<double, double>> directions;
    for (int k = 0; k < 20000; ++k) directions.emplace_back(anyElevation(random), anyAzimuth(random));
    const PhaseGridRecord& h = library.header;
    // A grid without azimuth columns still needs a spacing for the loop below: a step of 0 would
    // never get past 360.
    const int azimuthStep = h.azimuthStep > 0 ? h.azimuthStep : 30;
    for (int degrees = h.elevStart; degrees <= h.elevEnd; degrees += h.elevStep) {
      for (int column = 0; column * azimuthStep <= 360; ++column) {
        double elevation = Radians(degrees);
        double azimuth = Radians(column * azimuthStep);
        // Three steps down and then seven visited positions on the way up cover the boundary
        // itself and three neighbouring doubles on each side.
        for (int ulp = 0; ulp < 3; ++ulp) {
          elevation = std::nextafter(elevation, -HUGE_VAL);
          azimuth = std::nextafter(azimuth, -HUGE_VAL);
        }
        for (int ulp = 0; ulp < 7; ++ulp) {
          directions.emplace_back(elevation, azimuth);
          // Also pairs the elevation near a row with an azimuth half a degree past the column,
          // where u is not at a boundary. At 360 this gives 360.5, which wraps to 0.5.
          directions.emplace_back(elevation, Radians(column * azimuthStep + 0.5));
          elevation = std::nextafter(elevation, HUGE_VAL);
          azimuth = std::nextafter(azimuth, HUGE_VAL);
        }
      }
    }
    int mismatches = 0;
    for (const auto& [elevation, azimuth] : directions) {
      const Expected x = ReferenceLookup(library, elevation, azimuth);
      // Preset anew for each direction, so that a result left over from the previous one cannot
      // pass for an answer.
      double v1 = kUntouched, v2 = kUntouched, c1 = kUntouched, c2 = kUntouched;
      antenna->InterpolateVariation(elevation, azimuth, &v1, &v2);
      ASSERT_EQ(antenna->GetPhaseCenterCorrection(elevation, azimuth, &c1, &c2), 0);
      const bool same = SameBits(v1, x.variation1) && SameBits(v2, x.variation2) &&
                        SameBits(c1, x.correction1) && SameBits(c2, x.correction2);
      // Each mismatch is counted, but only the first five are printed, which keeps a broken
      // look-up from flooding the log.
      if (!same && ++mismatches <= 5) {
        ADD_FAILURE() << "elevation " << elevation << " rad, azimuth " << azimuth << " rad: variations " << v1
                      << ", " << v2 << " (expected " << x.variation1 << ", " << x.variation2 << "), corrections "
                      << c1 << ", " << c2 << " (expected " << x.correction1 << ", " << x.correction2 << ")";
      }
    }
    EXPECT_EQ(mismatches, 0) << "of " << directions.size() << " directions";
  }
}

// ---- Angles that are not finite or very large ---------------------------------------

TEST_F(PhaseCenterTest, ANonFiniteAngleFailsWithTheOutputsUntouched) {
  GridLibrary library(kFive);
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Each pair has one bad angle and one good one, so both arguments are shown to be checked on
  // their own.
  for (const auto& [elevation, azimuth] :
       {std::pair{nan, 0.5}, std::pair{0.5, nan}, std::pair{inf, 0.5}, std::pair{0.5, -inf}}) {
    double c1 = kUntouched, c2 = kUntouched;
    EXPECT_EQ(antenna->GetPhaseCenterCorrection(elevation, azimuth, &c1, &c2), -1)
        << elevation << ", " << azimuth;
    EXPECT_EQ(c1, kUntouched);
    EXPECT_EQ(c2, kUntouched);
  }
}

// The reference: the repeated subtraction that the look-up stands for.
double SubtractTurns(double radians, double period) {
  // An angle equal to the period is kept, since the comparison is strict: 720 with a period of 360
  // gives 360. This is meant for a few turns only.
  double degrees = std::fabs(radians * kDegreesPerRadian);
  while (degrees > period) degrees -= period;
  return degrees;
}

TEST(ReduceGridAngleTest, EqualsRepeatedSubtractionForAFewTurns) {
  const uint32_t seed = static_cast<uint32_t>(testing::UnitTest::GetInstance()->random_seed());
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Up to eight periods in either direction, few enough for the reference to subtract them one by
  // one.
  std::uniform_real_distribution<double> turns(-8.0, 8.0);
  for (double period : {360.0, 90.0, 80.0, 1.0}) {
    for (int n = 0; n < 20000; ++n) {
      const double radians = turns(random) * period / kDegreesPerRadian;
      // Exact equality matters because each subtraction can round; a result that is merely close
      // could fall on the other side of a row or column.
      ASSERT_EQ(ReduceGridAngle(radians, period), SubtractTurns(radians, period))
          << "period " << period << ", radians " << radians;
    }
  }
}

TEST(ReduceGridAngleTest, AnExactMultipleStaysAtThePeriod) {
  for (const auto& [degrees, period] : {std::pair{720.0, 360.0}, std::pair{1080.0, 360.0}, std::pair{-360.0, 360.0},
                                        std::pair{180.0, 90.0}, std::pair{270.0, 90.0}, std::pair{0.0, 90.0}}) {
    const double radians = Radians(degrees);
    // Makes sure that the case lies exactly on a multiple; a product one rounding away would test
    // something else.
    ASSERT_EQ(std::fabs(radians * kDegreesPerRadian), std::fabs(degrees));
    EXPECT_EQ(ReduceGridAngle(radians, period), SubtractTurns(radians, period)) << degrees;
    // Zero is also a multiple of the period, but nothing is subtracted from it, so it stays 0.
    EXPECT_EQ(ReduceGridAngle(radians, period), degrees == 0.0 ? 0.0 : period) << degrees;
  }
}

TEST(ReduceGridAngleTest, HugeAnglesAreReducedInBoundedTime) {
  // At 1e20 and above, subtracting 360 no longer changes the double, so a plain loop would never
  // end. 3e306 radians is still finite in degrees, about 1.72e308, while 1e307 overflows to
  // infinity during the conversion although the argument is finite.
  for (double radians : {1e300, -1e300, 1e20, 3e306, 1e307, -std::numeric_limits<double>::max()}) {
    for (double period : {360.0, 90.0}) {
      const double degrees = ReduceGridAngle(radians, period);
      // Only the range is checked, as the spacing of doubles this large is far wider than a
      // period.
      EXPECT_TRUE(degrees >= 0.0 && degrees <= period) << radians << " gives " << degrees;
    }
  }
}

TEST_F(PhaseCenterTest, AHugeAngleGivesACorrection) {
  GridLibrary library(kFive);
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber));
  double c1 = kUntouched, c2 = kUntouched;
  EXPECT_EQ(antenna->GetPhaseCenterCorrection(1e300, -1e300, &c1, &c2), 0);
  EXPECT_TRUE(std::isfinite(c1) && std::isfinite(c2));
}

// ---- The grid's life cycle -------------------------------------------------------------

TEST_F(PhaseCenterTest, NothingLoadsWhileTheTableNameIsEmpty) {
  GridLibrary library(kFive);
  // The antenna starts with an empty name, so an empty answer is no change and neither the
  // variation check nor the grid read is called.
  library.table = "";
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber));
  double c1 = kUntouched, c2 = kUntouched;
  EXPECT_EQ(antenna->GetPhaseCenterCorrection(0.5, 0.5, &c1, &c2), -1);
  EXPECT_EQ(c1, kUntouched);
  EXPECT_EQ(c2, kUntouched);
  EXPECT_FALSE(HasGrid(antenna.get()));
  EXPECT_EQ(Checks(), 0);
  EXPECT_EQ(Loads(), 0);
  EXPECT_EQ(FakeLibrary::Instance().CountOf(pcvlib::kOrdGetCurrentTable), 2) << "one check per request";
}

TEST_F(PhaseCenterTest, EachTableChangeLoadsOnceAndARequestCostsOneCheck) {
  GridLibrary library(kFive);
  library.table = "A";
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber));
  double c1 = 0, c2 = 0;
  for (int request = 0; request < 3; ++request) EXPECT_EQ(antenna->GetPhaseCenterCorrection(0.5, 0.5, &c1, &c2), 0);
  EXPECT_EQ(Loads(), 1);
  // The helper's values run from -11 to 11, so this variation lies within 0.011 of zero; table B's
  // constant 40 gives 0.040 and must move the correction.
  const double underA = c1;

  library.values1.assign(library.values1.size(), 40.0f);  // table B's grid
  library.table = "B";
  // Cleared so that the log holds the calls of the next request alone, whose order is then
  // checked.
  FakeLibrary::Instance().ClearLog();
  EXPECT_EQ(antenna->GetPhaseCenterCorrection(0.5, 0.5, &c1, &c2), 0);
  EXPECT_EQ(FakeLibrary::Instance().Ordinals(),
            (std::vector<int>{pcvlib::kOrdGetCurrentTable, pcvlib::kOrdCheckVariation, pcvlib::kOrdGetVariationGrid}));
  // The library must be given the antenna's own record, identified here by its address.
  EXPECT_NE(c1, underA) << "the new table's grid";
  EXPECT_EQ(FakeLibrary::Instance().CallsOf(pcvlib::kOrdGetVariationGrid)[0].address,
            &CAntennaProbe::Record(antenna.get()));

  FakeLibrary::Instance().ClearLog();
  EXPECT_EQ(antenna->GetPhaseCenterCorrection(0.5, 0.5, &c1, &c2), 0);
  EXPECT_EQ(FakeLibrary::Instance().Ordinals(), std::vector<int>{pcvlib::kOrdGetCurrentTable})
      << "an unchanged table costs one library call";

  library.table = "A";
  // The grid of the earlier table is not kept, so A is read once more. The count starts from the
  // ClearLog above.
  EXPECT_EQ(antenna->GetPhaseCenterCorrection(0.5, 0.5, &c1, &c2), 0);
  EXPECT_EQ(Loads(), 1) << "switching back loads again";
}

// A table change can bring a grid of another shape: the antenna that switched
// looks the new grid up by its own rows and columns, exactly as an antenna
// that loaded it first does.
TEST_F(PhaseCenterTest, AfterATableChangeTheNewGridsShapeGovernsTheLookup) {
  const struct {
    const char* name;
    GridShape before;
    GridShape after;
  } cases[] = {
      {"azimuth grid to elevation only", kFive, kTens},
      {"elevation only to azimuth grid", kTens, kFive},
      {"to a grid that starts higher", kFive, kFromTen},
      {"to a step that does not divide 360", kTens, kSeven},
  };
  // Chosen to reach the edges of the new shapes: 359 degrees lies past the last column of kSeven,
  // and 3 degrees lies more than a step below the first row of kFromTen.
  const double directions[][2] = {{37.5, 100.0}, {88.0, 359.0}, {3.0, 12.5}, {60.0, 200.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GridLibrary library(c.before);
    library.table = "A";
    HeldAntenna switched(MakeRecord("ANT", "", kNumber));
    // Loads the first shape under table A; without this request the antenna would have nothing to
    // switch from.
    ASSERT_TRUE(HasGrid(switched.get()));
    library.SetShape(c.after);
    library.table = "B";
    // Another number gives a separate antenna object, which sees only the new table and serves as
    // the reference.
    HeldAntenna fresh(MakeRecord("ANT", "", kNumber + 1));
    for (const auto& d : directions) {
      double s1 = kUntouched, s2 = kUntouched, f1 = kUntouched, f2 = kUntouched;
      ASSERT_EQ(switched->GetPhaseCenterCorrection(Radians(d[0]), Radians(d[1]), &s1, &s2), 0);
      ASSERT_EQ(fresh->GetPhaseCenterCorrection(Radians(d[0]), Radians(d[1]), &f1, &f2), 0);
      EXPECT_EQ(s1, f1) << d[0] << " / " << d[1] << " degrees";
      EXPECT_EQ(s2, f2) << d[0] << " / " << d[1] << " degrees";
    }
  }
}

TEST_F(PhaseCenterTest, TheAntennaKeepsItsOwnCopyOfTheArrays) {
  // Held by pointer so that it can be destroyed while the antenna lives on.
  auto library = std::make_unique<GridLibrary>(kFive);
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber));
  double before1 = 0, before2 = 0, after1 = 0, after2 = 0;
  ASSERT_EQ(antenna->GetPhaseCenterCorrection(0.3, 1.1, &before1, &before2), 0);
  std::string table = library->table;
  library.reset();  // the library's arrays are gone
  // The installed handler read the name from the destroyed library, so it is replaced by one with
  // its own copy. The name has to stay the same: a change would start a load, and the handlers for
  // that still refer to the library.
  FakeLibrary::Instance().getCurrentTable = [table](char* name) {
    std::strcpy(name, table.c_str());
    return 0;
  };
  ASSERT_EQ(antenna->GetPhaseCenterCorrection(0.3, 1.1, &after1, &after2), 0);
  EXPECT_EQ(after1, before1);
  EXPECT_EQ(after2, before2);
}

TEST_F(PhaseCenterTest, AFailedLoadIsNotRetriedUnderTheSameTable) {
  for (const char* failing : {"no variation data", "grid read fails"}) {
    SCOPED_TRACE(failing);
    // Clears the log of the previous pass, so that the counts below belong to this pass alone.
    FakeLibrary::Instance().Reset();
    GridLibrary library(kFive);
    // The first pass stops at the variation check; the second gets past it and fails when the grid
    // is read.
    library.hasVariation = std::string(failing) != "no variation data";
    library.gridFails = library.hasVariation;
    HeldAntenna antenna(MakeRecord("ANT", "", kNumber));
    double c1 = kUntouched, c2 = kUntouched;
    // Six requests in all, a correction and a grid query in each round, must share one attempt.
    for (int request = 0; request < 3; ++request) {
      EXPECT_EQ(antenna->GetPhaseCenterCorrection(0.5, 0.5, &c1, &c2), -1);
      EXPECT_FALSE(HasGrid(antenna.get()));
    }
    EXPECT_EQ(c1, kUntouched);
    EXPECT_EQ(Checks(), 1);
    // From here a load would succeed, so a false result can only mean that none was tried.
    library.hasVariation = true;
    library.gridFails = false;
    EXPECT_FALSE(HasGrid(antenna.get())) << "still the same table";
    library.table = "OTHER";
    EXPECT_TRUE(HasGrid(antenna.get())) << "a table change tries again";
  }
}

TEST_F(PhaseCenterTest, AFailingTableQueryCountsAsTheEmptyName) {
  GridLibrary library(kFive);
  library.tableFails = true;
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber));
  EXPECT_FALSE(HasGrid(antenna.get())) << "equal to the empty name at construction: no load";
  EXPECT_EQ(Checks(), 0);
  library.tableFails = false;
  EXPECT_TRUE(HasGrid(antenna.get()));
  EXPECT_EQ(Loads(), 1);
  library.tableFails = true;
  // The fake logs the call even though its handler fails, so the attempt shows in Loads() while no
  // grid is left.
  library.gridFails = true;
  EXPECT_FALSE(HasGrid(antenna.get())) << "a change to the empty name drops the grid";
  EXPECT_EQ(Loads(), 2) << "and tries the load like any change";
  EXPECT_FALSE(HasGrid(antenna.get()));
  EXPECT_EQ(Loads(), 2) << "not again under the same (empty) name";
}

// ---- The table-name check ----------------------------------------------------------------

// The name check compares whole words of the two 21-byte names and falls back
// to the texts; a change anywhere in the 21 bytes, the overlap of the words
// included, is a change, and equal texts are equal whatever follows the NUL.
struct TableSwitch {
  const char* name;
  const char* before;
  const char* after;
  // Whether the second name must cause a second load.
  bool changed;
};

void PrintTo(const TableSwitch& c, std::ostream* out) { *out << c.name; }

class TableNameTest : public PhaseCenterTest, public testing::WithParamInterface<TableSwitch> {};

TEST_P(TableNameTest, ReloadsExactlyWhenTheTextChanges) {
  const TableSwitch& c = GetParam();
  GridLibrary library(kFive);
  library.table = c.before;
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber));
  ASSERT_TRUE(HasGrid(antenna.get()));
  library.table = c.after;
  // The second request shows that the new name was remembered; otherwise a changed name would load
  // three times in all.
  for (int request = 0; request < 2; ++request) ASSERT_TRUE(HasGrid(antenna.get()));
  EXPECT_EQ(Loads(), c.changed ? 2 : 1);
}

// Positions count from 0, so byte_7 and byte_8 lie on either side of an eight-byte boundary. The
// longest names have 20 characters and fill the 21 bytes with their NUL. A change to the empty
// name is a change like the others and loads again.
INSTANTIATE_TEST_SUITE_P(
    Names, TableNameTest,
    testing::Values(TableSwitch{"same_short", "IGS20", "IGS20", false},
                    TableSwitch{"same_full_width", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST", false},
                    TableSwitch{"first_byte", "IGS20", "JGS20", true},
                    TableSwitch{"byte_7", "ABCDEFGHIJ", "ABCDEFGXIJ", true},
                    TableSwitch{"byte_8", "ABCDEFGHIJ", "ABCDEFGHXJ", true},
                    TableSwitch{"byte_14_in_the_overlap", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNXPQRST", true},
                    TableSwitch{"last_byte", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRSX", true},
                    TableSwitch{"longer", "IGS", "IGS2", true},
                    TableSwitch{"shorter", "IGS2", "IGS", true},
                    TableSwitch{"long_to_short", "ABCDEFGHIJKLMNOPQRST", "AB", true},
                    TableSwitch{"to_empty", "IGS", "", true}),
    [](const auto& param) { return std::string(param.param.name); });

// A library may leave any bytes after the name's NUL, and different ones on
// each call: the text decides, so the grid is not reloaded.
TEST_F(PhaseCenterTest, BytesAfterTheNamesNulDoNotCountAsAChange) {
  GridLibrary library(kFive);
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber));
  char fill = 'a';
  FakeLibrary::Instance().getCurrentTable = [&fill](char* name) {
    // Fills the whole buffer with a new letter on each call before the name is written over its
    // start, so the three requests see different bytes after the same text.
    std::memset(name, fill++, kCurrentTableNameSize);
    std::strcpy(name, "IGS20");
    return 0;
  };
  double c1 = kUntouched, c2 = kUntouched;
  for (int request = 0; request < 3; ++request) {
    ASSERT_EQ(antenna->GetPhaseCenterCorrection(0.5, 0.5, &c1, &c2), 0);
  }
  EXPECT_EQ(Loads(), 1);
  // Shows that the name was queried for each request, so the single load comes from the comparison
  // and not from a skipped check.
  EXPECT_EQ(FakeLibrary::Instance().CountOf(pcvlib::kOrdGetCurrentTable), 3);
}

// ---- Headers that break the grid's invariants -------------------------------------------

struct HeaderCase {
  const char* name;
  GridShape shape;
  // Empties the helper's array, for which its handler then hands out a null pointer.
  bool nullGrid1;
  bool nullGrid2;
};

// Names the case in test listings.
void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name; }

class BadHeaderTest : public PhaseCenterTest, public testing::WithParamInterface<HeaderCase> {};

TEST_P(BadHeaderTest, HoldsNoGrid) {
  GridLibrary library(GetParam().shape);
  // A shape with a step of zero or less, or an end below its start, has no array to begin with.
  if (library.values1.empty() || GetParam().nullGrid1) library.values1.clear();
  if (GetParam().nullGrid2) library.values2.clear();
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber));
  double c1 = kUntouched, c2 = kUntouched;
  EXPECT_EQ(antenna->GetPhaseCenterCorrection(0.5, 0.5, &c1, &c2), -1);
  EXPECT_EQ(c1, kUntouched);
  EXPECT_FALSE(HasGrid(antenna.get()));
  EXPECT_EQ(Loads(), 1) << "not retried under the same table";
}

// elev_end_0 and elev_end_negative come with a filled array, so the header alone must lead to the
// refusal: elevEnd is the period subtracted from the elevation, and zero or less would never
// reduce it. The two cases based on kFive have a good header and lack only an array.
INSTANTIATE_TEST_SUITE_P(
    Headers, BadHeaderTest,
    testing::Values(HeaderCase{"elev_step_0", {0, 90, 0, 5, false}, false, false},
                    HeaderCase{"elev_step_negative", {0, 90, -5, 5, false}, false, false},
                    HeaderCase{"elev_end_0", {0, 0, 5, 5, false}, false, false},
                    HeaderCase{"elev_end_negative", {-20, -10, 5, 5, false}, false, false},
                    HeaderCase{"elev_end_below_start", {30, 20, 5, 5, false}, false, false},
                    HeaderCase{"elev_step_int16_min", {0, 90, INT16_MIN, 5, false}, false, false},
                    HeaderCase{"no_first_array", kFive, true, false},
                    HeaderCase{"second_grid_without_array", kFive, false, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhaseCenterTest, TheWidestHeaderTheFieldsAllowLoads) {
  // The range has 32767 + 32768 + 1 = 65536 rows, a count that does not fit the header's 16-bit
  // fields, so sizes and indices must be computed in a wider type. 45 degrees falls on row 32813.
  GridLibrary library({INT16_MIN, INT16_MAX, 1, 1, false});
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber));
  double c1 = 0, c2 = 0;
  EXPECT_EQ(antenna->GetPhaseCenterCorrection(Radians(45), Radians(359.5), &c1, &c2), 0);
  EXPECT_TRUE(std::isfinite(c1));
}

// ---- Out of memory while copying ----------------------------------------------------------

// The copy makes one allocation (the values, one block of the grid arena,
// which asks the heap for a chunk when it holds none: so none here); when it
// fails, the antenna keeps no grid, never frees the library's arrays (their
// release would be a fault under AddressSanitizer) and tries again only
// after the next table change.
TEST_F(PhaseCenterTest, OutOfMemoryDuringTheCopyLeavesNoGrid) {
  if (!testsupport::AllocationFailuresCanBeInjected()) {
    GTEST_SKIP() << "the allocator is replaced (valgrind): no allocation can be made to fail";
  }
  GridLibrary library(kFive);
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber));
  // The antenna has made no request yet and holds no grid. If a spare chunk stayed, the copy would
  // be carved from it without asking the heap, and the chosen failure would not fire.
  ReleaseSpareGridChunk();
  // Preset to true so that the expected false must have been written by the call.
  bool held = true;
  {
    // Counts only nothrow requests, so ordinary throwing allocations made on the way do not use up
    // the failure.
    testsupport::AllocationFailure failure(1, testsupport::Counted::kNothrowOnly);
    EXPECT_EQ(antenna->HasVariationGrid(&held), 0);
    EXPECT_TRUE(failure.Fired());
  }
  EXPECT_FALSE(held);
  // Memory is available again here, so only the unchanged table name keeps the antenna from
  // loading.
  EXPECT_FALSE(HasGrid(antenna.get()));
  EXPECT_EQ(Loads(), 1);
  library.table = "NEXT";
  EXPECT_TRUE(HasGrid(antenna.get()));
}

}  // namespace
