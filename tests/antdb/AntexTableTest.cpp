// ANTEX tables: receivers only, type means only, G01/G02 only, zenith rows
// turned into elevation rows, azimuth rows transposed, whole-degree steps.
// The fixture's G01 value at zenith z and azimuth a is z/10 + a/100 mm
// (NOAZI: z/10), G02 the negative; individual calibrations hold 77 and R01/E01
// hold 99, so any of them leaking into a grid shows.
#include <gtest/gtest.h>

#include "AntdbTestSupport.h"
#include "antdb/PhaseModel.h"
#include "antdb/TableInfo.h"
#include "tests/support/ScratchDirectory.h"

namespace antdb_test {
namespace {

// Values are written with two decimals; float rounding is the only error.
constexpr double kTolerance = 1e-4;

class AntexTable : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(PcvOpen(Fixture("receivers.atx").c_str()), 0); }

  static PhaseGridRecord Grid(const std::string& name) {
    PhaseGridRecord grid{};
    const auto record = Find("RINEX", name);
    EXPECT_TRUE(record) << name;
    if (record) {
      EXPECT_EQ(PcvGetVariationGrid(&*record, &grid), 0) << name;
    }
    return grid;
  }
};

TEST_F(AntexTable, SatelliteBlocksAndIndividualCalibrationsAreNotAntennas) {
  const std::vector<AntennaRecord> all = Enumerate(nullptr);
  std::vector<std::string> names;
  for (const AntennaRecord& r : all) names.push_back(r.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Unknown Ext", "TSTNOAZI        NONE", "TSTAZI          TSTR",
                                             "TSTG01ONLY      NONE", "TSTLOWZEN       NONE"}));
  EXPECT_FALSE(Find(nullptr, "BLOCK IIA"));
}

TEST_F(AntexTable, NoaziGridBecomesElevationRowsFromTheLowest) {
  const PhaseGridRecord grid = Grid("TSTNOAZI        NONE");
  EXPECT_EQ(grid.elevStart, 10);  // ZEN2 = 80
  EXPECT_EQ(grid.elevEnd, 90);
  EXPECT_EQ(grid.elevStep, 10);
  EXPECT_LE(grid.azimuthStep, 0);
  ASSERT_NE(grid.hasSecondGrid, 0);
  for (int r = 0; r < 9; ++r) {
    const double zenith = 90 - (10 + 10 * r);
    EXPECT_NEAR(grid.grid1[r], zenith / 10, kTolerance) << "row " << r;
    EXPECT_NEAR(grid.grid2[r], -zenith / 10, kTolerance) << "row " << r;
  }
  EXPECT_FLOAT_EQ(grid.offset1[0], 1.25f);
  EXPECT_FLOAT_EQ(grid.offset1[1], -0.75f);
  EXPECT_FLOAT_EQ(grid.offset1[2], 60.5f);
  EXPECT_FLOAT_EQ(grid.offset2[2], 70.75f);
}

TEST_F(AntexTable, AzimuthRowsAreTransposedAndOtherSystemsAndRmsNeverTakeG01sPlace) {
  const PhaseGridRecord grid = Grid("TSTAZI          TSTR");
  EXPECT_EQ(grid.elevStart, 0);
  EXPECT_EQ(grid.elevEnd, 90);
  EXPECT_EQ(grid.elevStep, 30);
  EXPECT_EQ(grid.azimuthStep, 90);
  constexpr int kColumns = 5;  // 0, 90, 180, 270, 360
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const double zenith = 90 - 30 * r;
      const double azimuth = 90 * c;
      EXPECT_NEAR(grid.grid1[r * kColumns + c], zenith / 10 + azimuth / 100, kTolerance) << r << "," << c;
      EXPECT_NEAR(grid.grid2[r * kColumns + c], -(zenith / 10 + azimuth / 100), kTolerance) << r << "," << c;
    }
  }
  // G01's own offsets: not R01's (5, 5, 50) nor the individual calibration's.
  EXPECT_FLOAT_EQ(grid.offset1[0], 2.0f);
  EXPECT_FLOAT_EQ(grid.offset1[1], 3.0f);
  EXPECT_FLOAT_EQ(grid.offset1[2], 80.0f);
  EXPECT_FLOAT_EQ(grid.offset2[2], 90.0f);
}

TEST_F(AntexTable, MissingG02GivesNoSecondGrid) {
  const PhaseGridRecord grid = Grid("TSTG01ONLY      NONE");
  EXPECT_EQ(grid.hasSecondGrid, 0);
  EXPECT_EQ(grid.grid2, nullptr);
  EXPECT_NEAR(grid.grid1[0], 9.0, kTolerance);  // elevation 0 = zenith 90
  EXPECT_NEAR(grid.grid1[18], 0.0, kTolerance);
}

TEST_F(AntexTable, ZenithBeyondNinetyGivesNegativeElevations) {
  const PhaseGridRecord grid = Grid("TSTLOWZEN       NONE");  // ZEN1 10, ZEN2 100
  EXPECT_EQ(grid.elevStart, -10);
  EXPECT_EQ(grid.elevEnd, 80);
  EXPECT_EQ(grid.elevStep, 10);
  for (int r = 0; r < 10; ++r) EXPECT_NEAR(grid.grid1[r], (100 - 10 * r) / 10.0, kTolerance) << "row " << r;
}

// A radome code shorter than four bytes ends the name (names are found
// without trailing blanks) and is the antenna's suffix.
TEST(AntexRadome, ShortCodeIsPaddedAndIsTheSuffix) {
  const testsupport::ScratchDirectory dir;
  const std::string line = "TSTNOAZI        AB";
  const std::string text = ReplaceLine(ReadFile(Fixture("receivers.atx")), 19,
                                       line + std::string(60 - line.size(), ' ') + "TYPE / SERIAL NO");
  ASSERT_EQ(PcvOpen(dir.Write("short.atx", text).string().c_str()), 0);
  const auto record = Find("RINEX", "TSTNOAZI        AB");
  ASSERT_TRUE(record);
  EXPECT_EQ(std::string(record->name), "TSTNOAZI        AB");
  char suffix[kAttrTextSize];
  ASSERT_EQ(PcvGetAttribute(&*record, kAttrSuffix, suffix), 0);
  EXPECT_STREQ(suffix, "AB");
}

TEST_F(AntexTable, CalibrationAttributeAndTableFlagComeFromTheFile) {
  const auto record = Find("RINEX", "TSTNOAZI        NONE");
  ASSERT_TRUE(record);
  char calibration[kAttrTextSize];
  ASSERT_EQ(PcvGetAttribute(&*record, kAttrCalibration, calibration), 0);
  EXPECT_STREQ(calibration, "ROBOT Geo++ GmbH 01-JAN-20");
  PhaseTableEntry entry{};
  ASSERT_EQ(PcvEnumTables(kEnumTablesFirst, &entry), 0);
  EXPECT_EQ(entry.flag, 1);  // PCV TYPE A
  EXPECT_STREQ(entry.name, "receivers.atx");
  antdb::TableInfo info;
  ASSERT_TRUE(antdb::DescribeTable(0, &info));
  EXPECT_EQ(info.format, "ANTEX 1.4");
  EXPECT_EQ(info.antennaCount, 4);
}

// What the table passes over on purpose is one warning per kind and file,
// with the count; nothing else is reported.
TEST_F(AntexTable, TheFixtureReportsOnlyWhatItPassesOver) {
  const antdb::CheckReport report = antdb::CheckDatabase(Fixture("receivers.atx").c_str());
  EXPECT_TRUE(report.opens);
  ASSERT_EQ(report.diagnostics.size(), 2u) << Describe(report.diagnostics);
  for (const antdb::Diagnostic& d : report.diagnostics) {
    EXPECT_EQ(d.severity, antdb::Severity::kWarning) << d.message;
    EXPECT_EQ(d.line, 0) << d.message;
  }
  EXPECT_TRUE(HasDiagnostic(report.diagnostics, "receivers.atx", 0,
                            "1 individual calibration (blocks with a serial number) not used"));
  EXPECT_TRUE(HasDiagnostic(report.diagnostics, "receivers.atx", 0, "1 satellite antenna block not used"));
}

TEST(AntexSteps, StepsOfTwoAndAHalfAndSevenAndAHalfDegreesKeepTheWholeDegreeNodes) {
  ASSERT_EQ(PcvOpen(Fixture("steps.atx").c_str()), 0);
  antdb::PhaseModel model;
  ASSERT_TRUE(antdb::FindPhaseModel("TSTSTEP         NONE", &model));
  EXPECT_EQ(model.elevStep, 5);
  EXPECT_EQ(model.azimuthStep, 15);
  EXPECT_EQ(model.rows, 19);
  EXPECT_EQ(model.columns, 25);
  ASSERT_EQ(model.first.valuesMm.size(), 19u * 25u);
  // The fixture's value at zenith z and azimuth a is z + a/10.
  for (int r = 0; r < model.rows; ++r) {
    for (int c = 0; c < model.columns; ++c) {
      const double expected = (90 - 5 * r) + (15 * c) / 10.0;
      EXPECT_NEAR(model.first.valuesMm[static_cast<size_t>(r * 25 + c)], expected, kTolerance) << r << "," << c;
    }
  }
  EXPECT_EQ(model.table, "steps.atx");
}

}  // namespace
}  // namespace antdb_test
