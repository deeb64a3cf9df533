// ANTEX tables: receivers only, type means only, G01/G02 only, zenith rows
// turned into elevation rows, azimuth rows transposed, whole-degree steps.
// The fixture's G01 value at zenith z and azimuth a is z/10 + a/100 mm
// (NOAZI: z/10), G02 the negative; individual calibrations hold 77 and R01/E01
// hold 99, so any of them leaking into a grid shows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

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

// A value of a grid is the float nearest the decimal it spells, however it
// is spelled: short decimals are read directly, anything else (more than 15
// digits, an exponent, values that fill their fields and run together) the
// general way, and both must give the double from_chars gives.
struct SpelledRow {
  const char* name;
  std::string values;                 // TSTG01ONLY's NOAZI row after "   NOAZI": 19 values
  std::vector<std::string> decimals;  // what they spell, in the row's order
};

void PrintTo(const SpelledRow& row, std::ostream* out) { *out << row.name; }

// The values, each after two blanks.
std::string Spaced(const std::vector<std::string>& decimals) {
  std::string text;
  for (const std::string& d : decimals) text += "  " + d;
  return text;
}

const std::vector<std::string> kSignsAndPoints = {"+1.5", "-.25",  "5.",       ".5",    "-0.00", "+0",  "007.25",
                                                  "-0",   "99999.9", "-99999.9", "0.1",  "-1",    "+.75", "12.",
                                                  "-12.50", "3.14159", "0000.0001", "-7.0", "8"};
const std::vector<std::string> kManyDigits = {
    "0.12345678901234",  "0.123456789012345",  "0.1234567890123456", "1234.56789012345",   "1234.567890123456",
    "00000000000000001.5", "1.00000000000000000001", "9999.99999999999", "-0.000000000000001", "-0.0000000000000001",
    "0.30000000000000004", "2.675",              "-2.675",             "0.1",                "0.7",
    "1.1",               "9999.999999999999",   "123456789012345e-10", "1.5"};
const std::vector<std::string> kExponents = {"1e1",   "2.5E-1", "-3.0e+0", "1E0",  "4.5", "5.5",  "6e-3",
                                             "-7E1",  "8.0e0",  "9e+1",    "1e-5", "2E2", "3.3",  "-4e0",
                                             "5.5E+1", "6",     "-7.25e1", "8e-1", "9.9e-9"};
const std::vector<std::string> kFilledFields = {"-1.23456", "12.34567", "-123.456", "1234.567", "-1234.56",
                                                "0.000001", "-0.00001", "99999.99", "-9999.99", "1.000000",
                                                "-2.00000", "3.141593", "-2.71828", "1.414214", "-1.73205",
                                                "0.500000", "-0.25000", "0.125000", "-0.06250"};
// Column 61, where a label begins, falls in the seventh value: an 'E' there
// leaves the line a data row.
const std::vector<std::string> kExponentInColumn61 = {"0.00", "0.50", "1.00", "1.50", "2.00", "2.50", "1.0E+00",
                                                      "3.50", "4.00", "4.50", "5.00", "5.50", "6.00", "6.50",
                                                      "7.00", "7.50", "8.00", "8.50", "9.00"};

// Every shape of a right-aligned field of eight: the point in its sixth
// byte or elsewhere or nowhere, signs, fields that fill all eight bytes and
// run into the one before.
const std::vector<std::string> kEveryFieldShape = {"-0.00", "0.00",  "-9999.99", "99999.99", "-1234.56",
                                                   "-.25",  ".50",   "12345",    "-7",       "1234.567",
                                                   "0.01",  "-0.01", "5.",       "-12.",     "10.10",
                                                   "-10.10", "0.99", "-99.99",   "3.14"};

// The decimals right-aligned in fields of eight, as ANTEX writes them.
std::string RightAligned(const std::vector<std::string>& decimals) {
  std::string text;
  for (const std::string& d : decimals) text += std::string(8 - d.size(), ' ') + d;
  return text;
}

std::string TabSeparated(const std::vector<std::string>& decimals) {
  std::string text = "\t";
  for (const std::string& d : decimals) text += d + " \t ";
  return text;
}

std::string RunTogether(const std::vector<std::string>& decimals) {
  std::string text;
  for (const std::string& d : decimals) text += d;
  return text;
}

const SpelledRow kSpelledRows[] = {
    {"SignsPointsAndLeadingZeros", Spaced(kSignsAndPoints), kSignsAndPoints},
    {"FifteenDigitsAndMore", Spaced(kManyDigits), kManyDigits},
    {"ExponentsBetweenTabs", TabSeparated(kExponents), kExponents},
    {"ValuesThatFillTheirFields", RunTogether(kFilledFields), kFilledFields},
    {"ExponentInColumn61", RightAligned(kExponentInColumn61), kExponentInColumn61},
    {"EveryShapeOfAFieldOfEight", RightAligned(kEveryFieldShape), kEveryFieldShape},
};

class AntexValueSpelling : public testing::TestWithParam<SpelledRow> {};

TEST_P(AntexValueSpelling, IsReadAsTheFloatNearestItsDecimal) {
  const SpelledRow& row = GetParam();
  ASSERT_EQ(row.decimals.size(), 19u);
  const std::string text = ReadFile(Fixture("receivers.atx"));
  const testsupport::ScratchDirectory dir;
  const std::string path =
      dir.Write("spelled.atx", ReplaceLine(text, LineOf(text, "   NOAZI    0.00    0.50"), "   NOAZI" + row.values))
          .string();
  ASSERT_EQ(PcvOpen(path.c_str()), 0);
  antdb::PhaseModel model;
  ASSERT_TRUE(antdb::FindPhaseModel("TSTG01ONLY      NONE", &model)) << Describe(antdb::OpenDiagnostics());
  ASSERT_EQ(model.first.valuesMm.size(), 19u);
  // Row r is elevation 5r: zenith 90 - 5r, the row's value 18 - r.
  for (size_t r = 0; r < 19; ++r) {
    const std::string& decimal = row.decimals[18 - r];
    const float expected = static_cast<float>(std::strtod(decimal.c_str(), nullptr));
    EXPECT_EQ(model.first.valuesMm[r], expected) << decimal;
    EXPECT_EQ(std::signbit(model.first.valuesMm[r]), std::signbit(expected)) << decimal;  // -0.00 too
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, AntexValueSpelling, testing::ValuesIn(kSpelledRows),
                         [](const testing::TestParamInfo<SpelledRow>& param) { return std::string(param.param.name); });

TEST(AntexOffsetSpelling, SignsLeadingPointsAndExponentsAreTheirDecimal) {
  const std::string text = ReadFile(Fixture("receivers.atx"));
  const std::string offsets = "     +1.25      -.75    6.05e1";
  const testsupport::ScratchDirectory dir;
  const std::string path = dir.Write("offsets.atx", ReplaceFirst(text, "      1.25     -0.75     60.50", offsets))
                               .string();
  ASSERT_EQ(PcvOpen(path.c_str()), 0);
  antdb::PhaseModel model;
  ASSERT_TRUE(antdb::FindPhaseModel("TSTNOAZI        NONE", &model));
  EXPECT_EQ(model.first.offsetNeuMm, (std::array<float, 3>{1.25f, -0.75f, 60.5f}));
}

// The data rows of a section are read whatever their lengths: a row longer
// or shorter than the one before it, or ended by CR LF, gives the grid the
// unedited file gives.
struct RowEdit {
  const char* name;
  std::function<std::string(const std::string&)> edit;
};

void PrintTo(const RowEdit& edit, std::ostream* out) { *out << edit.name; }

// The G01 azimuth rows of the TSTAZI TSTR type mean.
constexpr const char* kAzimuthRows[] = {"     0.0    0.00    3.00    6.00    9.00",
                                        "    90.0    0.90    3.90    6.90    9.90",
                                        "   180.0    1.80    4.80    7.80   10.80",
                                        "   270.0    2.70    5.70    8.70   11.70"};

const RowEdit kRowEdits[] = {
    {"RowsWithTrailingBlanks",
     [](const std::string& text) {
       return ReplaceFirst(ReplaceFirst(text, kAzimuthRows[1], std::string(kAzimuthRows[1]) + "   "), kAzimuthRows[3],
                           std::string(kAzimuthRows[3]) + " ");
     }},
    {"ARowWithSingleBlanksBetweenItsValues",
     [](const std::string& text) { return ReplaceFirst(text, kAzimuthRows[2], "   180.0 1.80 4.80 7.80 10.80"); }},
    {"ARowEndedByCrLf",
     [](const std::string& text) { return ReplaceFirst(text, kAzimuthRows[1], std::string(kAzimuthRows[1]) + "\r"); }},
    {"EveryLineEndedByCrLf",
     [](const std::string& text) {
       std::string crlf;
       for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
       return crlf;
     }},
};

class AntexRowLengths : public testing::TestWithParam<RowEdit> {};

TEST_P(AntexRowLengths, GiveTheGridOfTheUneditedFile) {
  const std::string text = ReadFile(Fixture("receivers.atx"));
  antdb::PhaseModel original;
  ASSERT_EQ(PcvOpen(Fixture("receivers.atx").c_str()), 0);
  ASSERT_TRUE(antdb::FindPhaseModel("TSTAZI          TSTR", &original));
  const testsupport::ScratchDirectory dir;
  const std::string edited = GetParam().edit(text);
  ASSERT_NE(edited, text);
  ASSERT_EQ(PcvOpen(dir.Write("rows.atx", edited).string().c_str()), 0);
  antdb::PhaseModel model;
  ASSERT_TRUE(antdb::FindPhaseModel("TSTAZI          TSTR", &model)) << Describe(antdb::OpenDiagnostics());
  EXPECT_EQ(model.first.valuesMm, original.first.valuesMm);
  EXPECT_EQ(model.second.valuesMm, original.second.valuesMm);
  EXPECT_EQ(model.first.offsetNeuMm, original.first.offsetNeuMm);
  EXPECT_EQ(model.columns, original.columns);
}

INSTANTIATE_TEST_SUITE_P(Edits, AntexRowLengths, testing::ValuesIn(kRowEdits),
                         [](const testing::TestParamInfo<RowEdit>& param) { return std::string(param.param.name); });

// The azimuth that heads a data row (columns 1-8) is read as any number
// of its field, however it is spelled, and must be the row's azimuth
// within 0.05 degrees: the 90-degree row of TSTAZI TSTR's G01 rows.
struct AzimuthHead {
  const char* name;
  const char* head;  // in place of "    90.0": eight bytes
  bool accepted;
};

void PrintTo(const AzimuthHead& head, std::ostream* out) { *out << head.name; }

const AzimuthHead kAzimuthHeads[] = {
    {"OneDecimal", "    90.0", true},         {"Whole", "      90", true},
    {"TwoDecimals", "   90.00", true},        {"Signed", "   +90.0", true},
    {"LeadingZeros", "  0090.0", true},       {"FilledField", "000090.0", true},
    {"Exponent", "  0.9E+2", true},           {"JustBelow", "   89.96", true},
    {"JustAbove", "   90.04", true},          {"LeftAligned", "90.0    ", true},
    {"TooFar", "    90.1", false},            {"Negative", "   -90.0", false},
    {"LetterForADigit", "    9O.0", false},   {"TwoPoints", "   9.0.0", false},
    {"SignAfterDigits", "    90-0", false},   {"Blank", "        ", false},
};

class AntexAzimuthHead : public testing::TestWithParam<AzimuthHead> {};

TEST_P(AntexAzimuthHead, IsTheRowsAzimuthHoweverSpelled) {
  const AzimuthHead& c = GetParam();
  const std::string text = ReadFile(Fixture("receivers.atx"));
  antdb::PhaseModel original;
  ASSERT_EQ(PcvOpen(Fixture("receivers.atx").c_str()), 0);
  ASSERT_TRUE(antdb::FindPhaseModel("TSTAZI          TSTR", &original));
  const std::string row = kAzimuthRows[1];
  ASSERT_EQ(row.substr(0, 8), "    90.0");
  const std::string head = c.head;
  const std::string edited = ReplaceFirst(text, row, head + row.substr(8));
  const testsupport::ScratchDirectory dir;
  ASSERT_EQ(PcvOpen(dir.Write("heads.atx", edited).string().c_str()), 0);
  antdb::PhaseModel model;
  const bool built = antdb::FindPhaseModel("TSTAZI          TSTR", &model);
  EXPECT_EQ(built, c.accepted) << Describe(antdb::OpenDiagnostics());
  if (c.accepted) {
    EXPECT_EQ(model.first.valuesMm, original.first.valuesMm);
  } else {
    EXPECT_TRUE(HasDiagnostic(antdb::OpenDiagnostics(), "heads.atx", LineOf(edited, head + row.substr(8)),
                              "azimuth row should be for 90"))
        << Describe(antdb::OpenDiagnostics());
  }
}

INSTANTIATE_TEST_SUITE_P(Heads, AntexAzimuthHead, testing::ValuesIn(kAzimuthHeads),
                         [](const testing::TestParamInfo<AzimuthHead>& param) { return std::string(param.param.name); });

// A grid's values are those of the decimals in its file whatever the grid's
// shape, and the same bits whether the rows are as the format writes them
// (read in one pass) or not (a blank after each: read line by line).
struct GridShape {
  const char* name;
  double dazi;  // 0: NOAZI rows only
  double zen2;
  double dzen;
  int azimuthFactor;  // of the file's azimuth rows, every k-th is a column
  int zenithFactor;   // of its zenith nodes, every k-th is a row
};

void PrintTo(const GridShape& shape, std::ostream* out) { *out << shape.name; }

const GridShape kGridShapes[] = {
    {"FiveDegrees", 5.0, 90.0, 5.0, 1, 1},             {"OneDegree", 1.0, 90.0, 1.0, 1, 1},
    {"FourColumnsOfFourRows", 120.0, 90.0, 30.0, 1, 1}, {"StepsOfTwoAndAHalf", 2.5, 90.0, 2.5, 2, 2},
    {"BelowTheHorizon", 10.0, 100.0, 10.0, 1, 1},       {"NoaziOnly", 0.0, 90.0, 5.0, 1, 1},
};

// One frequency's data rows: row k's values (NOAZI first), as decimals.
using DataRows = std::vector<std::vector<std::string>>;

// An ANTEX file of one receiver type mean, TSTGRID, whose G01 and G02
// rows are `rows[0]` and `rows[1]`; `after` follows each data row.
std::string GridFile(const GridShape& shape, const std::array<DataRows, 2>& rows, const std::string& after) {
  char line[96];
  std::string text =
      "     1.4            M                                       ANTEX VERSION / SYST\n"
      "A                                                           PCV TYPE / REFANT\n"
      "                                                            END OF HEADER\n"
      "                                                            START OF ANTENNA\n"
      "TSTGRID                                                     TYPE / SERIAL NO\n"
      "ROBOT               Geo++ GmbH               1    01-JAN-20 METH / BY / # / DATE\n";
  std::snprintf(line, sizeof line, "  %6.1f%52sDAZI\n", shape.dazi, "");
  text += line;
  std::snprintf(line, sizeof line, "  %6.1f%6.1f%6.1f%40sZEN1 / ZEN2 / DZEN\n", 0.0, shape.zen2, shape.dzen, "");
  text += line;
  text += "     2                                                      # OF FREQUENCIES\n";
  for (int f = 0; f < 2; ++f) {
    const char* code = f == 0 ? "G01" : "G02";
    std::snprintf(line, sizeof line, "   %s%54sSTART OF FREQUENCY\n", code, "");
    text += line;
    text += "      1.25     -0.75     60.50                              NORTH / EAST / UP\n";
    for (std::size_t k = 0; k < rows[f].size(); ++k) {
      if (k == 0) {
        text += "   NOAZI";
      } else {
        std::snprintf(line, sizeof line, "%8.1f", static_cast<double>(k - 1) * shape.dazi);
        text += line;
      }
      for (const std::string& value : rows[f][k]) text += std::string(8 - value.size(), ' ') + value;
      text += after + "\n";
    }
    std::snprintf(line, sizeof line, "   %s%54sEND OF FREQUENCY\n", code, "");
    text += line;
  }
  return text + "                                                            END OF ANTENNA\n";
}

std::uint32_t FloatBits(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

class AntexGridShapes : public testing::TestWithParam<GridShape> {};

TEST_P(AntexGridShapes, GiveTheirDecimalsTheSameWhetherRowsAreAsWrittenOrNot) {
  const GridShape& shape = GetParam();
  const int seed = testing::UnitTest::GetInstance()->random_seed();
  std::mt19937 random(static_cast<unsigned>(seed));
  const int nodes = static_cast<int>(std::lround(shape.zen2 / shape.dzen)) + 1;
  const int azimuthRows = shape.dazi > 0.0 ? static_cast<int>(std::lround(360.0 / shape.dazi)) + 1 : 0;
  // Values of every F8.2 magnitude and sign, -0.00 among them.
  std::uniform_int_distribution<int> hundredths(-999999, 9999999);
  std::array<DataRows, 2> rows;
  for (DataRows& frequency : rows) {
    frequency.assign(static_cast<std::size_t>(1 + azimuthRows), std::vector<std::string>());
    for (std::vector<std::string>& row : frequency) {
      for (int z = 0; z < nodes; ++z) {
        const int h = hundredths(random);
        char value[16];
        std::snprintf(value, sizeof value, "%s%d.%02d", h < 0 || h % 7 == 0 ? "-" : "", std::abs(h) / 100,
                      std::abs(h) % 100);
        row.push_back(std::strlen(value) > 8 ? std::string(value + 1) : std::string(value));
      }
    }
  }
  const testsupport::ScratchDirectory dir;
  std::array<antdb::PhaseModel, 2> models;
  const std::string written[] = {GridFile(shape, rows, ""), GridFile(shape, rows, " ")};
  for (int form = 0; form < 2; ++form) {
    const std::string name = form == 0 ? "written.atx" : "blank.atx";
    ASSERT_EQ(PcvOpen(dir.Write(name, written[form]).string().c_str()), 0);
    ASSERT_TRUE(antdb::FindPhaseModel("TSTGRID         NONE", &models[form])) << Describe(antdb::OpenDiagnostics());
  }
  const antdb::PhaseModel& model = models[0];
  const int columns = azimuthRows > 0 ? (azimuthRows - 1) / shape.azimuthFactor + 1 : 1;
  ASSERT_EQ(model.rows, (nodes - 1) / shape.zenithFactor + 1);
  ASSERT_EQ(model.columns, columns);
  for (int f = 0; f < 2; ++f) {
    const std::vector<float>& values = f == 0 ? model.first.valuesMm : model.second.valuesMm;
    const std::vector<float>& blank = f == 0 ? models[1].first.valuesMm : models[1].second.valuesMm;
    ASSERT_EQ(values.size(), static_cast<std::size_t>(model.rows * columns));
    ASSERT_EQ(blank.size(), values.size());
    for (int r = 0; r < model.rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        const std::size_t at = static_cast<std::size_t>(r * columns + c);
        const std::size_t row = azimuthRows > 0 ? static_cast<std::size_t>(1 + c * shape.azimuthFactor) : 0;
        const std::string& decimal =
            rows[f][row][static_cast<std::size_t>((model.rows - 1 - r) * shape.zenithFactor)];
        const float expected = static_cast<float>(std::strtod(decimal.c_str(), nullptr));
        ASSERT_EQ(FloatBits(values[at]), FloatBits(expected))
            << "frequency " << f << ", row " << r << ", column " << c << ": " << decimal << " (seed " << seed << ")";
        ASSERT_EQ(FloatBits(blank[at]), FloatBits(values[at]))
            << "frequency " << f << ", row " << r << ", column " << c;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, AntexGridShapes, testing::ValuesIn(kGridShapes),
                         [](const testing::TestParamInfo<GridShape>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace antdb_test
