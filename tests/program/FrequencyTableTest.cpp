// A database of GLONASS and Galileo tables over one ANTEX file, end to end
// through the program and the component: `tables` shows each table's pair,
// `--table` picks it, and `pcc` gives the corrections that the file's own
// figures give. The figures are written out here as the fixture holds them
// (tests/antdb/fixtures/frequencies/frequencies.atx), and the expected
// corrections are computed from them here, by bilinear interpolation over
// the file's zenith and azimuth nodes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "tests/program/ProgramRunner.h"
#include "tests/support/ScratchDirectory.h"

namespace programtest {
namespace {

using nlohmann::json;

const std::string kDb = std::string(ANTFAC_ANTDB_FIXTURES) + "/frequencies";
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// One frequency of the file: offset north, east, up (mm) and the values (mm)
// at zenith 0, 30, 60, 90 (rows) and azimuth 0, 90, ..., 360 (columns); a
// NOAZI-only frequency has one column.
struct FileFrequency {
  double north, east, up;
  std::vector<std::vector<double>> byAzimuth;  // [azimuth column][zenith node]
};

// TSTGAL's E01 and E05 (DAZI 90, ZEN1 0, ZEN2 90, DZEN 30).
const FileFrequency kE01{0.50, -0.50, 70.00,
                         {{0.50, 1.40, 4.10, 8.60},
                          {1.25, 2.15, 4.85, 9.35},
                          {-0.75, 0.15, 2.85, 7.35},
                          {2.00, 2.90, 5.60, 10.10},
                          {0.50, 1.40, 4.10, 8.60}}};
const FileFrequency kE05{1.50, -1.50, 75.00,
                         {{10.50, 11.40, 14.10, 18.60},
                          {11.25, 12.15, 14.85, 19.35},
                          {9.25, 10.15, 12.85, 17.35},
                          {12.00, 12.90, 15.60, 20.10},
                          {10.50, 11.40, 14.10, 18.60}}};
// TSTGLO's R01 and R02 (DAZI 0, NOAZI only).
const FileFrequency kR01{1.00, 2.00, 60.00, {{0.00, 1.00, 2.50, 4.00}}};
const FileFrequency kR02{-1.00, 0.50, 65.00, {{0.00, -1.00, -2.00, -3.50}}};

// The file's variation at a direction: linear between the two zenith nodes
// around it and the two azimuth nodes around it.
double Variation(const FileFrequency& f, double elevationDeg, double azimuthDeg) {
  const double zenith = 90.0 - elevationDeg;
  const int i = std::min(2, static_cast<int>(zenith / 30.0));
  const double s = (zenith - 30.0 * i) / 30.0;
  auto alongZenith = [&](const std::vector<double>& column) { return column[i] + s * (column[i + 1] - column[i]); };
  if (f.byAzimuth.size() == 1) return alongZenith(f.byAzimuth[0]);
  const int j = std::min(3, static_cast<int>(azimuthDeg / 90.0));
  const double w = (azimuthDeg - 90.0 * j) / 90.0;
  return (1 - w) * alongZenith(f.byAzimuth[j]) + w * alongZenith(f.byAzimuth[j + 1]);
}

// The correction in metres: the offset projected on the direction, less the
// variation.
double Correction(const FileFrequency& f, double elevationDeg, double azimuthDeg) {
  const double e = elevationDeg * kDegree;
  const double a = azimuthDeg * kDegree;
  const double offset = (f.north * std::cos(a) + f.east * std::sin(a)) * std::cos(e) + f.up * std::sin(e);
  return 0.001 * (offset - Variation(f, elevationDeg, azimuthDeg));
}

json Pcc(const std::string& table, const std::string& antenna, double elevation, double azimuth) {
  const ProgramRun run = RunAntfac({"--json", "--db", kDb, "--table", table, "pcc", "--by", "name", antenna, "--el",
                                    std::to_string(elevation), "--az", std::to_string(azimuth)});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(json::accept(run.out)) << run.out;
  return json::parse(run.out, nullptr, false);
}

struct Direction {
  double elevation;
  double azimuth;
};
// Between nodes in both angles, on a node, at the zenith and in the last
// azimuth interval.
const Direction kDirections[] = {{45.0, 30.0}, {22.5, 135.0}, {70.0, 300.0}, {60.0, 90.0}, {10.0, 200.0},
                                 {90.0, 0.0},  {5.0, 359.0}};

// Stored as floats: about 1e-7 of the millimetre values, far below this.
constexpr double kTolerance = 1e-7;

// A non-GPS table picked by name or by index, and its antenna's corrections.
struct TableCase {
  const char* label;
  const char* table;  // --table: a name or an index
  const char* antenna;
  const char* firstCode;
  const FileFrequency* first;
  const char* secondCode;
  const FileFrequency* second;
};
void PrintTo(const TableCase& c, std::ostream* out) { *out << c.label; }

class NonGpsTable : public testing::TestWithParam<TableCase> {};

TEST_P(NonGpsTable, CorrectionsAreTheFilesFigures) {
  const TableCase& c = GetParam();
  for (const Direction& d : kDirections) {
    SCOPED_TRACE(testing::Message() << "el " << d.elevation << " az " << d.azimuth);
    const json pcc = Pcc(c.table, c.antenna, d.elevation, d.azimuth);
    EXPECT_EQ(pcc["frequencies"], json::array({c.firstCode, c.secondCode}));
    EXPECT_NEAR(pcc["corrections"][c.firstCode].get<double>(), Correction(*c.first, d.elevation, d.azimuth), kTolerance);
    EXPECT_NEAR(pcc["corrections"][c.secondCode].get<double>(), Correction(*c.second, d.elevation, d.azimuth),
                kTolerance);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, NonGpsTable,
    testing::Values(TableCase{"GalileoByName", "Galileo", "TSTGAL          NONE", "E01", &kE01, "E05", &kE05},
                    TableCase{"GlonassByIndex", "0", "TSTGLO          NONE", "R01", &kR01, "R02", &kR02}),
    [](const testing::TestParamInfo<TableCase>& c) { return std::string(c.param.label); });

// The Galileo antenna has no model in the GLONASS table nor in the file's
// default G01/G02 table: pinned, those tables refuse it and name the tables
// that hold it.
TEST(FrequencyTableProgram, TablesWithoutTheAntennasFrequenciesHaveNoCorrections) {
  for (const char* table : {"GLONASS", "frequencies.atx"}) {
    const ProgramRun run =
        RunAntfac({"--db", kDb, "--table", table, "pcc", "--by", "name", "TSTGAL          NONE", "--el", "45", "--az", "0"});
    EXPECT_EQ(run.status, 1) << table;
    EXPECT_TRUE(std::regex_search(run.err, std::regex("has no phase-centre calibration in table \"" +
                                                      std::string(table) + "\" \\(chosen with --table\\); the "
                                                      "tables that hold it: \"Galileo\", \"Galileo E5a\"")))
        << run.err;
  }
}

TEST(FrequencyTableProgram, TablesShowEachPair) {
  const ProgramRun run = RunAntfac({"--db", kDb, "tables"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Whether the calibrations are absolute is said with who says so: an
  // ANTEX file's PCV TYPE, or nobody for an NGS file without catalogue entry.
  EXPECT_TRUE(std::regex_search(run.out, std::regex("^\\* 0  GLONASS  R01/R02  absolute calibrations: yes \\(the file's PCV TYPE\\)  GLONASS R01/R02 of the fixture\n"
                                                    "  1  Galileo  E01/E05  absolute calibrations: yes \\(the file's PCV TYPE\\) [^\n]*\n"
                                                    "  2  Galileo E5a  E05  absolute calibrations: yes [^\n]*\n"
                                                    "  3  NGS L2  G02  absolute calibrations: not stated by the file [^\n]*\n"
                                                    "  4  frequencies\\.atx  G01/G02  absolute calibrations: yes [^\n]*\n$")))
      << run.out;
  const ProgramRun listed = RunAntfac({"--json", "--db", kDb, "tables"});
  const json tables = json::parse(listed.out, nullptr, false);
  ASSERT_TRUE(tables.is_array()) << listed.out;
  ASSERT_EQ(tables.size(), 5u);
  EXPECT_EQ(tables[1]["frequencies"], json::parse(R"(["E01", "E05"])"));
  EXPECT_EQ(tables[2]["frequencies"], json::parse(R"(["E05"])"));
}

// Kind 5 of an ANTEX antenna: who calibrated it, how and when, from its
// METH / BY / # / DATE record.
// show names each frequency by its code in the current table's pair.
TEST(FrequencyTableProgram, ShowNamesTheFrequenciesOfTheCurrentTable) {
  const ProgramRun run = RunAntfac({"--db", kDb, "--table", "Galileo", "show", "--by", "name", "TSTGAL          NONE"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::regex_search(run.out, std::regex("\nphase-centre table: Galileo\n[^\n]*\n  E01: offset north [^\n]*\n"
                                                    "  E05: offset north ")))
      << run.out;
  const json shown = json::parse(
      RunAntfac({"--json", "--db", kDb, "--table", "Galileo E5a", "show", "--by", "name", "TSTGAL          NONE"}).out,
      nullptr, false);
  ASSERT_TRUE(shown.is_object());
  ASSERT_EQ(shown["table"]["frequencies"].size(), 1u);
  EXPECT_EQ(shown["table"]["frequencies"][0]["code"], "E05");
}

TEST(FrequencyTableProgram, ShowSaysWhoCalibratedAnAntexAntenna) {
  const ProgramRun run = RunAntfac({"--db", kDb, "show", "--by", "name", "TSTGLO          NONE"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::regex_search(run.out, std::regex("\ncalibration: ROBOT Geo\\+\\+ GmbH 01-JAN-20\n"))) << run.out;
}

// A GLONASS table's plot names its panels by the table's codes, not GPS's.
TEST(FrequencyTableProgram, PlotOfAGlonassTableNamesItsFrequencies) {
  const testsupport::ScratchDirectory scratch;
  const std::string svg = (scratch.Path() / "glonass.svg").string();
  const ProgramRun run = RunAntfac({"--db", kDb, "--table", "GLONASS", "plot", "--by", "name", "TSTGLO          NONE",
                                    "--out", svg});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("table \"GLONASS\", frequencies R01/R02"), std::string::npos) << run.out;
  std::ifstream in(svg, std::ios::binary);
  const std::string document((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(document.find(">Frequency R01<"), std::string::npos);
  EXPECT_NE(document.find(">Frequency R02<"), std::string::npos);
  EXPECT_EQ(document.find("G01"), std::string::npos);
  EXPECT_EQ(document.find("L1"), std::string::npos);
}

}  // namespace
}  // namespace programtest
