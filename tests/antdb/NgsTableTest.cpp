// NGS tables: names (blank radome = NONE), the orientation of the 19 values
// (row i = elevation 5 i), offsets of both frequencies, and header variants.
#include <gtest/gtest.h>

#include <cmath>

#include "AntdbTestSupport.h"
#include "antdb/PhaseModel.h"
#include "tests/support/ScratchDirectory.h"

namespace antdb_test {
namespace {

// Fetches the grid for the tests below. gtest's ASSERT macros need a void function, so a failed
// call is only recorded here, with the antenna's name, and the test goes on with the grid that was
// zeroed beforehand.
PhaseGridRecord GridOf(const AntennaRecord& record) {
  PhaseGridRecord grid{};
  EXPECT_EQ(PcvGetVariationGrid(&record, &grid), 0) << record.name;
  return grid;
}

// Looks the antennas up by the full 20-column name: 16 columns for the antenna, padded with
// blanks, then four for the radome. TSTNGS1 stands in the table twice, once without and once with
// a radome, so the two entries must stay apart.
TEST(NgsTable, BlankAndExplicitRadomesBothReadAsNone) {
  ASSERT_EQ(PcvOpen(Fixture("variants.pcv").c_str()), 0);
  EXPECT_TRUE(Find("RINEX", "TSTNGS1         NONE"));
  EXPECT_TRUE(Find("RINEX", "TSTNGS2         NONE"));
  EXPECT_TRUE(Find("RINEX", "TSTNGS1         RADM"));
  // The antenna part alone matches neither of its two entries: a lookup does not fill in NONE by
  // itself.
  EXPECT_FALSE(Find("RINEX", "TSTNGS1"));
  // Unknown Ext plus the three entries, in table order.
  const std::vector<AntennaRecord> all = Enumerate("RINEX");
  // Stops the test on a wrong count, because the lines below index up to all[3].
  ASSERT_EQ(all.size(), 4u);
  EXPECT_STREQ(all[0].name, "Unknown Ext");
  EXPECT_STREQ(all[1].name, "TSTNGS1         NONE");
  EXPECT_STREQ(all[3].name, "TSTNGS1         RADM");
}

// Checks the grid's axis first and its values afterwards, so that a row index can be turned into
// an elevation as 5 i.
TEST(NgsTable, ValuesRunFromZeroElevationUpAndOffsetsKeepTheirOrder) {
  ASSERT_EQ(PcvOpen(Fixture("variants.pcv").c_str()), 0);
  const auto record = Find("RINEX", "TSTNGS2         NONE");
  ASSERT_TRUE(record);
  ASSERT_EQ(PcvCheckVariation(&*record), 0);
  const PhaseGridRecord grid = GridOf(*record);
  EXPECT_EQ(grid.elevStart, 0);
  EXPECT_EQ(grid.elevEnd, 90);
  EXPECT_EQ(grid.elevStep, 5);
  // A step of zero or less means that the values do not depend on azimuth, which leaves one row of
  // 19 values per frequency.
  EXPECT_LE(grid.azimuthStep, 0);
  // The loop and the offset checks read the second frequency too, so the test ends here if there
  // is none.
  ASSERT_NE(grid.hasSecondGrid, 0);
  // The fixture's L1 value at elevation e is 2 e / 10 mm, L2 -2 e / 10; one
  // decimal in the file, so float rounding is the only error.
  for (int i = 0; i < 19; ++i) {
    // Row 3 is elevation 15 and must hold 3.0 for L1 and -3.0 for L2. Stored in the opposite order
    // it would hold the values of elevation 75, 15.0 and -15.0. The opposite signs also show an
    // exchange of the two frequencies.
    EXPECT_NEAR(grid.grid1[i], 2.0 * (5 * i) / 10.0, 1e-5) << "row " << i;
    EXPECT_NEAR(grid.grid2[i], -2.0 * (5 * i) / 10.0, 1e-5) << "row " << i;
  }
  // The six offsets all differ, so a swapped component or a swapped frequency fails at least one
  // of these checks.
  EXPECT_FLOAT_EQ(grid.offset1[0], 0.1f);
  EXPECT_FLOAT_EQ(grid.offset1[1], 0.2f);
  EXPECT_FLOAT_EQ(grid.offset1[2], 50.3f);
  EXPECT_FLOAT_EQ(grid.offset2[0], 0.3f);
  EXPECT_FLOAT_EQ(grid.offset2[1], 0.4f);
  EXPECT_FLOAT_EQ(grid.offset2[2], 51.4f);
}

TEST(NgsTable, FileWithoutHeaderWithCrLfAndPlusSignsLoads) {
  ASSERT_EQ(PcvOpen(Fixture("bare.pcv").c_str()), 0);
  const auto record = Find("RINEX", "TSTBARE         NONE");
  ASSERT_TRUE(record);
  const PhaseGridRecord grid = GridOf(*record);
  EXPECT_FLOAT_EQ(grid.offset1[0], 1.0f);
  EXPECT_FLOAT_EQ(grid.offset1[2], 3.0f);
  EXPECT_FLOAT_EQ(grid.offset2[2], 6.0f);
  // Row 18 is elevation 90, the last of the 19 values, so a reader that loses a value on the way
  // shows here.
  EXPECT_NEAR(grid.grid1[18], 9.0f, 1e-5);
  // Loading is not enough: the missing header, the line ends and the signs must not leave a
  // diagnostic either. The diagnostics are printed on failure.
  EXPECT_TRUE(antdb::OpenDiagnostics().empty()) << Describe(antdb::OpenDiagnostics());
}

TEST(NgsTable, TableOnlyAntennaCarriesItsRadomeAsSuffixAndDescriptionAsRemark) {
  ASSERT_EQ(PcvOpen(Fixture("variants.pcv").c_str()), 0);
  const auto record = Find(nullptr, "TSTNGS1         RADM");
  ASSERT_TRUE(record);
  // PcvGetAttribute is given no buffer size, so the buffer must have the full size that belongs to
  // the attribute: kAttrRemarkSize for the remark, kAttrTextSize for the others here.
  char suffix[kAttrTextSize];
  ASSERT_EQ(PcvGetAttribute(&*record, kAttrSuffix, suffix), 0);
  EXPECT_STREQ(suffix, "RADM");
  char remark[kAttrRemarkSize];
  ASSERT_EQ(PcvGetAttribute(&*record, kAttrRemark, remark), 0);
  EXPECT_STREQ(remark, "with a radome");
  char calibration[kAttrTextSize];
  ASSERT_EQ(PcvGetAttribute(&*record, kAttrCalibration, calibration), 0);
  EXPECT_STREQ(calibration, "NGS (  2) 06/10/11");
  EXPECT_STREQ(record->longName, "TSTNGS1         RADM");
}

// The name line's description and data source (attribute 21 and 20), where
// real files bend the columns: a 41-character description that runs into
// column 62 (ngs_abs.pcv's AOAD/M_T and ASH700228C) and an agency of five
// characters that starts in column 62 (ngs_abs.pcv's LEIAR25).
struct NameLineCase {
  // Becomes part of the test's name, so it has to be unique and made of letters, digits and
  // underscores.
  const char* label;
  // The complete name line that replaces the one in the fixture, with its blanks, since the
  // columns matter.
  std::string line;
  std::string description;
  std::string source;
};

void PrintTo(const NameLineCase& c, std::ostream* out) { *out << c.label; }

class NgsNameLineTest : public ::testing::TestWithParam<NameLineCase> {};

// Swaps one line of a good table and reads it back through the library. The rest of the file stays
// as it was, so a failure points to the name line.
TEST_P(NgsNameLineTest, SplitsDescriptionAndDataSource) {
  const NameLineCase& c = GetParam();
  // Guards the case itself: a line beyond 80 columns would test something other than the split.
  ASSERT_LE(c.line.size(), 80u);
  testsupport::ScratchDirectory directory;
  const std::string original = ReadFile(Fixture("variants.pcv"));
  const std::string edited = ReplaceLine(original, LineOf(original, "TSTNGS1         RADM"), c.line);
  // The temporary string behind c_str() lives until the end of the full expression, and so for the
  // whole of PcvOpen.
  ASSERT_EQ(PcvOpen(directory.Write("lines.pcv", edited).string().c_str()), 0);
  const auto record = Find(nullptr, "TSTNGS1         RADM");
  ASSERT_TRUE(record);
  char remark[kAttrRemarkSize];
  ASSERT_EQ(PcvGetAttribute(&*record, kAttrRemark, remark), 0);
  EXPECT_EQ(std::string(remark), c.description);
  char calibration[kAttrTextSize];
  ASSERT_EQ(PcvGetAttribute(&*record, kAttrCalibration, calibration), 0);
  EXPECT_EQ(std::string(calibration), c.source);
}

// In the second case the name takes 20 columns, a blank one and the description 41, so it ends in
// column 62 and the source fills columns 63 to 80. In the last case the source has 19 characters
// and starts in column 62 itself. A cut at one fixed column would therefore damage one of the two.
INSTANTIATE_TEST_SUITE_P(
    RealLines, NgsNameLineTest,
    ::testing::Values(
        NameLineCase{"AsTheFormatSays",
                     "TSTNGS1         RADM with a radome                           NGS (  2) 06/10/11",
                     "with a radome", "NGS (  2) 06/10/11"},
        NameLineCase{"DescriptionRunsIntoColumn62",
                     "TSTNGS1         RADM Dorne Margolin T, chokerings (TurboRogue)NGS (  0) 97/10/27",
                     "Dorne Margolin T, chokerings (TurboRogue)", "NGS (  0) 97/10/27"},
        NameLineCase{"DescriptionTouchesTheAgency",
                     "TSTNGS1         RADM Geodetic L1/L2, 8 holes,no bubble,compassNGS (  2) 97/10/27",
                     "Geodetic L1/L2, 8 holes,no bubble,compass", "NGS (  2) 97/10/27"},
        NameLineCase{"AgencyWithoutBlankBeforeItsCount",
                     "TSTNGS1         RADM LEIT  TYPE   SNn/a     S-ID 0           Geo++( 10) 08-09-01",
                     "LEIT  TYPE   SNn/a     S-ID 0", "Geo++( 10) 08-09-01"}),
    [](const ::testing::TestParamInfo<NameLineCase>& caseInfo) { return std::string(caseInfo.param.label); });

}  // namespace
}  // namespace antdb_test
