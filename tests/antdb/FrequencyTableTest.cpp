// Tables of a frequency pair over ANTEX files: the catalogue's GLONASS and
// Galileo tables over fixtures/frequencies/frequencies.atx, the file's
// default G01/G02 table beside them, one-frequency tables, and robot
// calibrations that give only the NOAZI row although DAZI is above 0
// (fixtures/robot.atx). Each frequency of the fixtures holds its own values,
// so a frequency taking another's place shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "AntdbTestSupport.h"
#include "antdb/AntennaDatabase.h"
#include "antdb/PhaseModel.h"
#include "antdb/TableInfo.h"
#include "tests/support/ScratchDirectory.h"

namespace antdb_test {
namespace {

constexpr double kTolerance = 1e-4;  // two decimals in the file; float rounding

// The table list of the fixture: the catalogue's tables, then the file's
// default table (the catalogue does not list it with G01/G02).
enum FixtureTable { kGlonass, kGalileo, kGalileoE5a, kNgsL2, kDefault, kTableCount };

class FrequencyTables : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(PcvOpen(Fixture("frequencies").c_str()), 0); }

  // The antenna's model in table `table`, or nullopt when it has none
  // there; PcvCheckVariation must agree with PcvGetVariationGrid.
  static std::optional<PhaseGridRecord> GridIn(int table, const std::string& name) {
    EXPECT_EQ(PcvSelectTable(table), 0);
    const auto record = Find(nullptr, name);
    EXPECT_TRUE(record) << name << " is no antenna of the database";
    if (!record) return std::nullopt;
    PhaseGridRecord grid{};
    const bool checked = PcvCheckVariation(&*record) == 0;
    const bool got = PcvGetVariationGrid(&*record, &grid) == 0;
    EXPECT_EQ(checked, got) << name;
    if (!got) return std::nullopt;
    return grid;
  }
};

TEST_F(FrequencyTables, EachTableHasItsPairAndItsName) {
  ASSERT_EQ(antdb::TableCount(), kTableCount);
  struct Expected {
    const char* name;
    std::vector<std::string> frequencies;
    int antennas;  // those with the first frequency
  };
  const Expected expected[kTableCount] = {
      {"GLONASS", {"R01", "R02"}, 2},          {"Galileo", {"E01", "E05"}, 3},
      {"Galileo E5a", {"E05"}, 2},             {"NGS L2", {"G02"}, 3},
      {"frequencies.atx", {"G01", "G02"}, 2},
  };
  for (int t = 0; t < kTableCount; ++t) {
    antdb::TableInfo info;
    ASSERT_TRUE(antdb::DescribeTable(t, &info));
    EXPECT_EQ(info.name, expected[t].name);
    EXPECT_EQ(info.frequencies, expected[t].frequencies) << info.name;
    EXPECT_EQ(info.antennaCount, expected[t].antennas) << info.name;
  }
  antdb::TableInfo e5a;
  ASSERT_TRUE(antdb::DescribeTable(kGalileoE5a, &e5a));
  EXPECT_EQ(e5a.description, "ANTEX 1.4 file frequencies.atx, E05");
  const antdb::CheckReport report = antdb::CheckDatabase(Fixture("frequencies").c_str());
  EXPECT_TRUE(report.opens);
  EXPECT_TRUE(report.diagnostics.empty()) << Describe(report.diagnostics);
}

// A GLONASS-only and a Galileo-only calibration are antennas of the database
// like the GPS one, whatever the table.
TEST_F(FrequencyTables, EveryBlockMakesAnAntennaWhateverItsFrequencies) {
  std::vector<std::string> names;
  for (const AntennaRecord& r : Enumerate("RINEX")) names.push_back(r.name);
  for (const char* name : {"TSTGLO          NONE", "TSTGAL          NONE", "TSTGALONE       NONE",
                           "TSTGPS          NONE", "TSTMULTI        NONE"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
}

TEST_F(FrequencyTables, GlonassTableGivesR01AndR02) {
  const auto grid = GridIn(kGlonass, "TSTGLO          NONE");
  ASSERT_TRUE(grid);
  EXPECT_LE(grid->azimuthStep, 0);
  ASSERT_NE(grid->hasSecondGrid, 0);
  const float r01[] = {4.0f, 2.5f, 1.0f, 0.0f};  // elevation 0, 30, 60, 90
  const float r02[] = {-3.5f, -2.0f, -1.0f, 0.0f};
  for (int r = 0; r < 4; ++r) {
    EXPECT_NEAR(grid->grid1[r], r01[r], kTolerance) << "row " << r;
    EXPECT_NEAR(grid->grid2[r], r02[r], kTolerance) << "row " << r;
  }
  EXPECT_FLOAT_EQ(grid->offset1[1], 2.0f);
  EXPECT_FLOAT_EQ(grid->offset2[2], 65.0f);
}

TEST_F(FrequencyTables, GalileoTableGivesE01AndE05ByAzimuth) {
  const auto grid = GridIn(kGalileo, "TSTGAL          NONE");
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->elevStart, 0);
  EXPECT_EQ(grid->elevStep, 30);
  EXPECT_EQ(grid->azimuthStep, 90);
  ASSERT_NE(grid->hasSecondGrid, 0);
  // The file's E01 at zenith z and azimuth a is z*z/1000 + c(a); E05 10 more.
  const double c[] = {0.5, 1.25, -0.75, 2.0, 0.5};
  for (int r = 0; r < 4; ++r) {
    const double zenith = 90 - 30 * r;
    for (int j = 0; j < 5; ++j) {
      EXPECT_NEAR(grid->grid1[r * 5 + j], zenith * zenith / 1000 + c[j], kTolerance) << r << "," << j;
      EXPECT_NEAR(grid->grid2[r * 5 + j], zenith * zenith / 1000 + c[j] + 10, kTolerance) << r << "," << j;
    }
  }
  EXPECT_FLOAT_EQ(grid->offset1[0], 0.5f);
  EXPECT_FLOAT_EQ(grid->offset2[2], 75.0f);
}

TEST_F(FrequencyTables, OnlyThePairsFrequenciesAreRead) {
  struct Case {
    int table;
    float firstAtZenith90;   // the first frequency's first row: elevation 0
    float secondAtZenith90;  // the second's, read only when hasSecond
    bool hasSecond;
    float up1;
  };
  // TSTMULTI holds R01 99, G01 3, E05 15, G02 6 and E01 12 at zenith 90.
  const Case cases[] = {
      {kGalileo, 12.0f, 15.0f, true, 64.0f},
      {kGalileoE5a, 15.0f, 0.0f, false, 65.0f},
      {kDefault, 3.0f, 6.0f, true, 61.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const auto grid = GridIn(c.table, "TSTMULTI        NONE");
    ASSERT_TRUE(grid);
    EXPECT_NEAR(grid->grid1[0], c.firstAtZenith90, kTolerance);
    EXPECT_FLOAT_EQ(grid->offset1[2], c.up1);
    EXPECT_EQ(grid->hasSecondGrid != 0, c.hasSecond);
    if (c.hasSecond) {
      EXPECT_NEAR(grid->grid2[0], c.secondAtZenith90, kTolerance);
    } else {
      EXPECT_EQ(grid->grid2, nullptr);
    }
  }
}

TEST_F(FrequencyTables, WithOnlyTheFirstFrequencyThereIsOneGrid) {
  const auto grid = GridIn(kGalileo, "TSTGALONE       NONE");
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->hasSecondGrid, 0);
  EXPECT_EQ(grid->grid2, nullptr);
  EXPECT_NEAR(grid->grid1[0], 0.75, kTolerance);
}

// In a table whose first frequency it lacks, an antenna has no model, and
// that is no problem of the file.
TEST_F(FrequencyTables, WithoutTheFirstFrequencyThereIsNoModel) {
  struct Case {
    int table;
    const char* name;
  };
  const Case cases[] = {
      {kGlonass, "TSTGAL          NONE"},  {kGlonass, "TSTGPS          NONE"},
      {kGalileo, "TSTGLO          NONE"},  {kGalileo, "TSTGPS          NONE"},
      {kGalileoE5a, "TSTGALONE       NONE"}, {kDefault, "TSTGLO          NONE"},
      {kDefault, "TSTGAL          NONE"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(GridIn(c.table, c.name)) << c.name << " in table " << c.table;
  }
  EXPECT_TRUE(antdb::OpenDiagnostics().empty()) << Describe(antdb::OpenDiagnostics());
  // The default table still has its GPS antenna.
  EXPECT_TRUE(GridIn(kDefault, "TSTGPS          NONE"));
}

TEST_F(FrequencyTables, NgsTableOfTheSecondFrequencyGivesL2First) {
  const auto l2 = GridIn(kNgsL2, "TSTNGS2         NONE");
  ASSERT_TRUE(l2);
  EXPECT_EQ(l2->hasSecondGrid, 0);
  // The arrays are the library's until the next open: copied first.
  const std::vector<float> values(l2->grid1, l2->grid1 + 19);
  ASSERT_EQ(PcvOpen(Fixture("variants.pcv").c_str()), 0);
  const auto record = Find(nullptr, "TSTNGS2         NONE");
  ASSERT_TRUE(record);
  PhaseGridRecord both{};
  ASSERT_EQ(PcvGetVariationGrid(&*record, &both), 0);
  for (int r = 0; r < 19; ++r) EXPECT_FLOAT_EQ(values[static_cast<size_t>(r)], both.grid2[r]) << "row " << r;
  for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(l2->offset1[k], both.offset2[k]);
}

// A table whose first frequency no antenna of its file has is most likely a
// mistyped code: a warning says so, and the table is still listed.
TEST(FrequencyTable, WithoutAnyModelIsWarnedOf) {
  testsupport::ScratchDirectory dir;
  dir.Write("f.atx", ReadFile(Fixture("frequencies/frequencies.atx")));
  dir.Write("antennas.toml", "[[table]]\nfile = \"f.atx\"\nname = \"BeiDou\"\nfrequencies = [\"C01\", \"C02\"]\n");
  const antdb::CheckReport report = antdb::CheckDatabase(dir.Path().string().c_str());
  EXPECT_TRUE(report.opens);
  ASSERT_EQ(report.diagnostics.size(), 1u) << Describe(report.diagnostics);
  EXPECT_EQ(report.diagnostics[0].severity, antdb::Severity::kWarning);
  EXPECT_TRUE(HasDiagnostic(report.diagnostics, "antennas.toml", 1, "no antenna of f.atx has frequency C01"));
}

// An unusable frequency list drops its catalogue entry (an error): a table
// of the default frequencies under the name meant for others would give
// wrong corrections.
class UnusableFrequencies : public testing::TestWithParam<const char*> {};

TEST_P(UnusableFrequencies, DropTheTableEntry) {
  testsupport::ScratchDirectory dir;
  dir.Write("f.atx", ReadFile(Fixture("frequencies/frequencies.atx")));
  dir.Write("antennas.toml", std::string("[[table]]\nfile = \"f.atx\"\nname = \"Galileo\"\nfrequencies = ") +
                                 GetParam() + "\n");
  ASSERT_EQ(PcvOpen(dir.Path().string().c_str()), 0);
  ASSERT_EQ(antdb::TableCount(), 1);  // the file's default table alone
  antdb::TableInfo info;
  ASSERT_TRUE(antdb::DescribeTable(0, &info));
  EXPECT_EQ(info.name, "f.atx");
  const antdb::CheckReport report = antdb::CheckDatabase(dir.Path().string().c_str());
  EXPECT_TRUE(HasDiagnostic(report.diagnostics, "antennas.toml", -1, "table \"f.atx\" skipped"))
      << Describe(report.diagnostics);
  EXPECT_TRUE(std::all_of(report.diagnostics.begin(), report.diagnostics.end(),
                          [](const antdb::Diagnostic& d) { return d.severity == antdb::Severity::kError; }))
      << Describe(report.diagnostics);
}

INSTANTIATE_TEST_SUITE_P(Lists, UnusableFrequencies,
                         testing::Values("[]", "[\"E01\", \"E05\", \"E06\"]", "[\"E1\", \"E5\"]", "[\"e01\"]",
                                         "[\"E01\", \"E01\"]", "\"E01\"", "[1, 5]"));

// Robot calibrations with DAZI above 0 but only the NOAZI row of each
// frequency: read without azimuth dependence, with a warning, not skipped.
TEST(NoaziOnlyBlock, IsReadWithoutAzimuthAndAWarning) {
  ASSERT_EQ(PcvOpen(Fixture("robot.atx").c_str()), 0);
  antdb::PhaseModel model;
  ASSERT_TRUE(antdb::FindPhaseModel("TSTROBOT        NONE", &model));
  EXPECT_EQ(model.azimuthStep, 0);
  EXPECT_EQ(model.columns, 1);
  EXPECT_EQ(model.rows, 4);
  ASSERT_TRUE(model.hasSecond);
  const float g01[] = {3.0f, 2.0f, 1.0f, 0.0f};
  for (int r = 0; r < 4; ++r) {
    EXPECT_NEAR(model.first.valuesMm[static_cast<size_t>(r)], g01[r], kTolerance);
    EXPECT_NEAR(model.second.valuesMm[static_cast<size_t>(r)], -g01[r], kTolerance);
  }
  const std::string text = ReadFile(Fixture("robot.atx"));
  const antdb::CheckReport report = antdb::CheckDatabase(Fixture("robot.atx").c_str());
  EXPECT_TRUE(report.opens);
  ASSERT_EQ(report.diagnostics.size(), 2u) << Describe(report.diagnostics);
  EXPECT_TRUE(HasDiagnostic(report.diagnostics, "robot.atx", LineOf(text, "   NOAZI    0.00    1.00"),
                            "G01, G02: only the NOAZI row although DAZI is above 0"))
      << Describe(report.diagnostics);
  for (const antdb::Diagnostic& d : report.diagnostics) EXPECT_EQ(d.severity, antdb::Severity::kWarning);
}

// Beside a frequency with azimuth rows, a NOAZI-only one has the same values
// in every column: it does not depend on the azimuth.
TEST(NoaziOnlyBlock, BesideAzimuthRowsFillsEveryColumn) {
  ASSERT_EQ(PcvOpen(Fixture("robot.atx").c_str()), 0);
  antdb::PhaseModel model;
  ASSERT_TRUE(antdb::FindPhaseModel("TSTMIXED        NONE", &model));
  EXPECT_EQ(model.azimuthStep, 90);
  ASSERT_EQ(model.columns, 5);
  ASSERT_TRUE(model.hasSecond);
  const float g02[] = {-4.5f, -3.0f, -1.5f, 0.0f};
  for (int r = 0; r < 4; ++r) {
    const double zenith = 90 - 30 * r;
    for (int j = 0; j < 5; ++j) {
      const size_t at = static_cast<size_t>(r * 5 + j);
      EXPECT_NEAR(model.first.valuesMm[at], zenith / 10 + 90 * j / 100.0, kTolerance) << r << "," << j;
      EXPECT_NEAR(model.second.valuesMm[at], g02[r], kTolerance) << r << "," << j;
    }
  }
}

// Any frequencies of a table's file, whatever the table's own pair: TSTMULTI
// holds R01, G01, E05, G02 and E01 (in that order), each with values of its
// own, and the GLONASS table gives its E01 and E05 as the Galileo table would.
TEST_F(FrequencyTables, CalibratedFrequenciesAreTheFilesInFileOrder) {
  EXPECT_EQ(antdb::CalibratedFrequencies("TSTMULTI        NONE", kGlonass),
            (std::vector<std::string>{"R01", "G01", "E05", "G02", "E01"}));
  EXPECT_EQ(antdb::CalibratedFrequencies("TSTGLO          NONE", kDefault), (std::vector<std::string>{"R01", "R02"}));
  EXPECT_TRUE(antdb::CalibratedFrequencies("NO SUCH ANTENNA", kGlonass).empty());
  EXPECT_TRUE(antdb::CalibratedFrequencies("TSTMULTI        NONE", kTableCount).empty());
}

TEST_F(FrequencyTables, ModelOfAnyFrequenciesOfTheFile) {
  antdb::PhaseModel model;
  ASSERT_TRUE(antdb::FindPhaseModelOf("TSTMULTI        NONE", kGlonass, "E01", "G02", &model));
  EXPECT_EQ(model.table, "GLONASS");
  EXPECT_EQ(model.first.code, "E01");
  EXPECT_EQ(model.second.code, "G02");
  ASSERT_TRUE(model.hasSecond);
  EXPECT_FLOAT_EQ(model.first.offsetNeuMm[2], 64.0f);
  EXPECT_FLOAT_EQ(model.second.offsetNeuMm[2], 62.0f);
  // Row 0 is elevation 0 (zenith 90): E01 12, G02 6.
  EXPECT_NEAR(model.first.valuesMm[0], 12.0, kTolerance);
  EXPECT_NEAR(model.second.valuesMm[0], 6.0, kTolerance);

  // The same frequencies through another table over the file (the E05 table)
  // are the Galileo table's own model.
  antdb::PhaseModel galileo;
  ASSERT_TRUE(antdb::FindPhaseModelOf("TSTGAL          NONE", kGalileoE5a, "E01", "E05", &galileo));
  ASSERT_EQ(PcvSelectTable(kGalileo), 0);
  antdb::PhaseModel own;
  ASSERT_TRUE(antdb::FindPhaseModel("TSTGAL          NONE", &own));
  EXPECT_EQ(own.first.code, "E01");
  EXPECT_EQ(own.second.code, "E05");
  EXPECT_EQ(galileo.first.valuesMm, own.first.valuesMm);
  EXPECT_EQ(galileo.second.valuesMm, own.second.valuesMm);
}

// The two frequencies' rows are read together where they lie close, in
// whichever order the pair names them: each keeps its own grid.
TEST_F(FrequencyTables, PairInReverseFileOrderGivesEachFrequencysOwnGrid) {
  ASSERT_EQ(PcvSelectTable(kGalileo), 0);
  antdb::PhaseModel own;
  ASSERT_TRUE(antdb::FindPhaseModel("TSTGAL          NONE", &own));
  ASSERT_GT(own.columns, 1);
  antdb::PhaseModel reversed;
  ASSERT_TRUE(antdb::FindPhaseModelOf("TSTGAL          NONE", kGalileo, "E05", "E01", &reversed));
  ASSERT_TRUE(reversed.hasSecond);
  EXPECT_EQ(reversed.first.valuesMm, own.second.valuesMm);
  EXPECT_EQ(reversed.second.valuesMm, own.first.valuesMm);
  EXPECT_NE(reversed.first.valuesMm, reversed.second.valuesMm);
}

TEST_F(FrequencyTables, ModelOfFrequenciesTheFileLacks) {
  antdb::PhaseModel model;
  model.rows = -7;
  EXPECT_FALSE(antdb::FindPhaseModelOf("TSTMULTI        NONE", kGlonass, "C02", "G01", &model));
  EXPECT_EQ(model.rows, -7) << "untouched";
  // Without the second, the model has the first alone; "" asks for one.
  ASSERT_TRUE(antdb::FindPhaseModelOf("TSTMULTI        NONE", kGlonass, "G01", "C07", &model));
  EXPECT_FALSE(model.hasSecond);
  EXPECT_EQ(model.first.code, "G01");
  ASSERT_TRUE(antdb::FindPhaseModelOf("TSTMULTI        NONE", kGlonass, "E05", "", &model));
  EXPECT_FALSE(model.hasSecond);
  EXPECT_FLOAT_EQ(model.first.offsetNeuMm[0], 5.0f);
  EXPECT_FALSE(antdb::FindPhaseModelOf("TSTMULTI        NONE", kTableCount, "G01", "G02", &model));
  EXPECT_FALSE(antdb::FindPhaseModelOf("NO SUCH ANTENNA", kGlonass, "G01", "G02", &model));
}

// A model read at a direction through the C++ API gives the C interface's
// figure over the same calibration in every bit, whichever frequencies and
// whichever order the two hold the grid in (the model by elevation row, the
// calibration by zenith node and azimuth column).
TEST_F(FrequencyTables, ModelAtADirectionIsTheCInterfacesFigure) {
  antdb_database* handle = nullptr;
  ASSERT_EQ(antdb_open(Fixture("frequencies").c_str(), &handle), ANTDB_OK);
  struct Case {
    const char* antenna;
    int table;
    const char* first;
    const char* second;
  };
  for (const Case& c : {Case{"TSTGAL          NONE", kGalileo, "E01", "E05"},
                        Case{"TSTMULTI        NONE", kGlonass, "E05", "G01"},
                        Case{"TSTGLO          NONE", kGlonass, "R02", "R01"}}) {
    antdb::PhaseModel model;
    ASSERT_TRUE(antdb::FindPhaseModelOf(c.antenna, c.table, c.first, c.second, &model)) << c.antenna;
    ASSERT_TRUE(model.hasSecond) << c.antenna;
    const antdb_antenna* calibration = nullptr;
    ASSERT_EQ(antdb_find_receiver(handle, c.antenna, nullptr, nullptr, ANTDB_ANY_TABLE, 0, &calibration, nullptr),
              ANTDB_OK)
        << c.antenna;
    int directions = 0;
    for (const antdb::FrequencyModel* frequency : {&model.first, &model.second}) {
      for (double elevation = model.elevStart; elevation <= model.elevEnd; elevation += 3.7) {
        for (double azimuth = -40.0; azimuth < 400.0; azimuth += 13.3) {
          double variation = 0.0;
          double correction = 0.0;
          ASSERT_EQ(antdb_variation(calibration, frequency->code.c_str(), ANTDB_ELEVATION, elevation, azimuth,
                                    &variation),
                    ANTDB_OK);
          ASSERT_EQ(antdb_correction(calibration, frequency->code.c_str(), ANTDB_ELEVATION, elevation, azimuth,
                                     &correction),
                    ANTDB_OK);
          const double variations[2] = {antdb::VariationAt(model, *frequency, elevation, azimuth), variation};
          const double corrections[2] = {antdb::CorrectionAt(model, *frequency, elevation, azimuth), correction};
          EXPECT_EQ(std::memcmp(&variations[0], &variations[1], sizeof(double)), 0)
              << c.antenna << " " << frequency->code << " variation at " << elevation << ", " << azimuth << ": "
              << variations[0] << " against " << variations[1];
          EXPECT_EQ(std::memcmp(&corrections[0], &corrections[1], sizeof(double)), 0)
              << c.antenna << " " << frequency->code << " correction at " << elevation << ", " << azimuth << ": "
              << corrections[0] << " against " << corrections[1];
          ++directions;
        }
      }
    }
    EXPECT_GT(directions, 100) << c.antenna;
  }
  antdb_close(handle);
}

}  // namespace
}  // namespace antdb_test
