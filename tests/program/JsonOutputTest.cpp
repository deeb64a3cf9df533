// The --json documents of the antfac program against the fixture database:
// their keys and values. Numbers from the fixture tables are exact in float
// (multiples of 0.5 mm) and the fixture's variations are linear in elevation,
// so interpolated corrections differ from the closed form only by double
// rounding: compared to 1e-9 m.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "tests/program/ProgramRunner.h"

namespace programtest {
namespace {

using nlohmann::json;

constexpr double kExactTolerance = 1e-9;  // metres: double rounding only
constexpr double kPi = 3.14159265358979323846;

// Runs the program with the test's arguments and returns its standard output as parsed JSON.
// Status and syntax are checked with EXPECT rather than ASSERT, because a GoogleTest ASSERT can
// only be used in a function that returns void. A test that expects an error document passes its
// exit status as expectedStatus.
json RunJson(std::vector<std::string> arguments, int expectedStatus = 0,
             const std::string& database = FixturePath("db").string()) {
  // The global options go in front, so arguments begins with the command or with further global
  // options such as --table.
  arguments.insert(arguments.begin(), {"--json", "--db", database});
  const ProgramRun run = RunAntfac(arguments);
  EXPECT_EQ(run.status, expectedStatus) << run.err;
  EXPECT_TRUE(json::accept(run.out)) << "not one JSON document:\n" << run.out;
  // With exceptions switched off, bad text gives a discarded json value instead of throwing, so
  // the failures recorded above are still reported.
  return json::parse(run.out, nullptr, false);
}

TEST(JsonOutputTest, ShowHasEveryTextMethodAndAttribute) {
  const json shown = RunJson({"show", "CR-SCIS"});
  // The antenna is asked for by a short form and answered by its full name: the type padded with
  // blanks to 16 characters, then the four characters of the radome.
  EXPECT_EQ(shown["name"], "CHOKE_RING      SCIS");
  EXPECT_EQ(shown["long_name_without_suffix"], "Choke ring fixture");  // the suffix and the blank before it go
  EXPECT_EQ(shown["unknown"], false);
  // Each method by its id (the phase-centre entry is 255) and what it measures.
  const json expectedMethods = json::parse(R"([
      {"id": 255, "title": "Antenna Phase Center", "kind": "phase-centre entry"},
      {"id": 0, "title": "Vertical to ARP", "kind": "vertical"},
      {"id": 1, "title": "Slant to radome edge", "kind": "slant"}])");
  // Arrays compare in order and objects by key, so this fixes the order of the methods, with 255
  // first, but not the order of keys within one method.
  EXPECT_EQ(shown["methods"], expectedMethods);
  // This value and the next are method ids, not positions in the array: 0 is the vertical method,
  // which stands second, and 1 is the slant method, which stands third.
  EXPECT_EQ(shown["default_method"], 0);
  EXPECT_EQ(shown["phase_centre_method"], 1);
  EXPECT_EQ(shown["phase_variation_data"], true);
  EXPECT_EQ(shown["variation_grid"], true);
  // No interface words: no text kinds by number, no selector or attribute ids.
  for (const char* internal : {"texts", "pc_method", "pc_entry", "number_attribute", "flag_attribute"}) {
    // Absence is tested with contains(), because operator[] on a const json must not be given a
    // key that is not there.
    EXPECT_FALSE(shown.contains(internal)) << internal;
  }
}

TEST(JsonOutputTest, ShowGivesTheTextsAndAttributesUnderNamedKeys) {
  const json shown = RunJson({"show", "CR-SCIS"});
  EXPECT_EQ(shown["long_name"], "Choke ring fixture SCIS");
  EXPECT_EQ(shown["manufacturer"], "Fixture Works");
  EXPECT_EQ(shown["display_name"], "Choke ring");
  EXPECT_EQ(shown["short_code"], "CR");
  EXPECT_EQ(shown["calibration"], "FIX (  1) 24/01/01");
  EXPECT_EQ(shown["remark"], "slant geometry of the published choke-ring example");
  EXPECT_EQ(shown["suffix"], "SCIS");
  EXPECT_EQ(shown["long_name_without_suffix"], "Choke ring fixture");
  EXPECT_EQ(shown["antenna_number"], 1);
  EXPECT_EQ(shown["external"], true);
}

TEST(JsonOutputTest, ShowGivesTheCurrentTablesModel) {
  // The value is copied out of the temporary document. Binding a reference to the result of
  // operator[] here would leave it dangling once the statement ends.
  const json table = RunJson({"show", "CR-SCIS"})["table"];
  const json expected = json::parse(R"({
      "name": "ALPHA", "holds_antenna": true, "calibration": "FIX (  1) 24/01/01",
      "frequencies": [
        {"code": "G01", "offset_north_mm": 0.5, "offset_east_mm": -0.5, "offset_up_mm": 90.0},
        {"code": "G02", "offset_north_mm": 0.0, "offset_east_mm": 0.0, "offset_up_mm": 110.0}],
      "elevation": {"from": 0, "to": 90, "step": 5},
      "azimuth": null})");
  // Compares the whole object, so an extra or missing key fails as well as a wrong value. Integers
  // and floats compare by value, so 0 and 0.0 are equal here.
  EXPECT_EQ(table, expected);
}

TEST(JsonOutputTest, ShowOfAnAntennaOutsideThePinnedTableNamesTheTablesThatHoldIt) {
  const std::string twoTables = FixturePath("twotables").string();
  // The table is pinned without its file extension, while the document gives the full name,
  // table-1.pcv. Pinning a table without the antenna is no error: the status stays 0 and
  // holds_antenna tells the difference.
  const json table = RunJson({"--table", "table-1", "show", "SINGLEL1"}, 0, twoTables)["table"];
  EXPECT_EQ(table["name"], "table-1.pcv");
  EXPECT_EQ(table["holds_antenna"], false);
  EXPECT_EQ(table["tables_holding_antenna"], json::array({"table-2.atx"}));
  // Not pinned, the table that holds it is taken.
  const json taken = RunJson({"show", "SINGLEL1"}, 0, twoTables)["table"];
  EXPECT_EQ(taken["name"], "table-2.atx");
  EXPECT_EQ(taken["holds_antenna"], true);
}

TEST(JsonOutputTest, AMissingSecondFrequencyIsNull) {
  const std::string twoTables = FixturePath("twotables").string();
  const json pcc = RunJson({"--table", "table-2", "pcc", "SINGLEL1", "--el", "30", "--az", "90"}, 0, twoTables);
  EXPECT_NEAR(pcc["corrections"]["G01"].get<double>(), 0.029133974596215556, kExactTolerance);
  // The key must be present with a null value. Leaving G02 out would be a different document, and
  // a const json cannot be indexed by a missing key.
  EXPECT_TRUE(pcc["corrections"]["G02"].is_null()) << pcc;
  const json grid = RunJson({"--table", "table-2", "pcc", "SINGLEL1", "--grid", "--step", "45"}, 0, twoTables);
  // Without this check an empty grid would pass, since the loop below would test nothing.
  ASSERT_FALSE(grid["points"].empty());
  for (const json& point : grid["points"]) {
    EXPECT_TRUE(point["corrections"]["G01"].is_number()) << point;
    EXPECT_TRUE(point["corrections"]["G02"].is_null()) << point;
  }
  const json shown = RunJson({"--table", "table-2", "show", "SINGLEL1"}, 0, twoTables);
  // Here the missing frequency is left out of the list, unlike in the pcc document, which keeps
  // its key and sets it to null.
  EXPECT_EQ(shown["table"]["frequencies"].size(), 1u) << shown["table"];
}

TEST(JsonOutputTest, RadomeFallbackIsMarkedInTheDocument) {
  // The radome LEIT is not in the fixture for TESTANT1, so the option makes the program answer
  // with the NONE entry. Without the option the same name is a not-found error, as
  // NotFoundErrorSuggestsTheNearNames shows.
  const json pcc = RunJson({"pcc", "TESTANT1        LEIT", "--radome-fallback", "--el", "90", "--az", "0"});
  EXPECT_EQ(pcc["antenna"], "TESTANT1        NONE");
  EXPECT_EQ(pcc["radome_fallback"], true);
  const json exact = RunJson({"pcc", "TESTANT1        NONE", "--radome-fallback", "--el", "90", "--az", "0"});
  // When the name matches exactly the key is absent, not false, even though the option was given.
  EXPECT_FALSE(exact.contains("radome_fallback")) << exact;
}

struct ErrorCase {
  // Also the suffix of the generated test's name, so it must be unique in the list and hold only
  // letters, digits and underscores.
  const char* name;
  std::vector<std::string> arguments;
  // Expected both as the exit status and in the document. In the cases below 1 is an antenna not
  // found, 2 a wrong command line and 3 a component that did not start.
  int status;
  const char* message;  // a part of the message
};

// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ErrorCase& c) { return out << c.name; }

class JsonErrorTest : public testing::TestWithParam<ErrorCase> {};

// Under --json an error is one document on standard output, and the same
// message is on standard error.
TEST_P(JsonErrorTest, ErrorIsOneDocumentWithStatusAndMessage) {
  std::vector<std::string> arguments = {"--json", "--db", FixturePath("db").string()};
  // The case's arguments come after the fixture's --db. The component case relies on this: it
  // gives a second --db, and the expected message names that later path.
  arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  const ProgramRun run = RunAntfac(arguments);
  EXPECT_EQ(run.status, GetParam().status) << run.err;
  // Must stop the test here, since the parse below is the throwing form.
  ASSERT_TRUE(json::accept(run.out)) << run.out;
  const json error = json::parse(run.out)["error"];
  EXPECT_EQ(error["status"], GetParam().status);
  const std::string message = error["message"].get<std::string>();
  EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
  // An exact comparison: standard error holds this one line and nothing else, so an additional
  // warning would fail the test.
  EXPECT_EQ(run.err, "antfac: " + message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Errors, JsonErrorTest,
    testing::Values(ErrorCase{"usage", {"shwo", "x"}, 2, "did you mean \"show\"?"},
                    ErrorCase{"not_found", {"show", "NOTHING LIKE IT"}, 1, "no antenna \"NOTHING LIKE IT\""},
                    ErrorCase{"no_method", {"slant", "CR-SCIS", "1.8527"}, 2, "slant needs --method ID"},
                    ErrorCase{"component", {"--db", "/no/such/database", "list"}, 3,
                              "the antenna component did not start: the antenna database \"/no/such/database\" "
                              "could not be opened"}),
    [](const testing::TestParamInfo<ErrorCase>& testParam) { return std::string(testParam.param.name); });

TEST(JsonOutputTest, NotFoundErrorSuggestsTheNearNames) {
  const ProgramRun run = RunAntfac({"--json", "--db", FixturePath("db").string(), "show", "TESTANT1        LEIT"});
  EXPECT_EQ(run.status, 1);
  const json error = json::parse(run.out)["error"];
  // Both TESTANT1 entries are suggested, in this order, and TESTANT2 is not: the near names share
  // the antenna type and differ in the radome.
  EXPECT_EQ(error["suggestions"], json::array({"TESTANT1        NONE", "TESTANT1        SCIS"})) << error;
}

TEST(JsonOutputTest, ShowOfTheUnknownAntennaUsesItsFixedTexts) {
  const json shown = RunJson({"show", "DEFAULT"});
  EXPECT_EQ(shown["name"], "Unknown Ext");
  EXPECT_EQ(shown["unknown"], true);
  EXPECT_EQ(shown["long_name"], "Unknown External");
  // This long name has no suffix to remove, so both forms are the same text.
  EXPECT_EQ(shown["long_name_without_suffix"], "Unknown External");
  EXPECT_EQ(shown["default_method"], 0);
  EXPECT_EQ(shown["phase_centre_method"], 0);
}

TEST(JsonOutputTest, ShowWithoutVariationsSaysSo) {
  const json shown = RunJson({"show", "--by", "name", "BASE_PLATE"});
  EXPECT_EQ(shown["phase_variation_data"], false);
  EXPECT_EQ(shown["variation_grid"], false);
  // The antenna is in the catalogue but not in the current table. That is still a successful show
  // with status 0.
  EXPECT_EQ(shown["table"]["holds_antenna"], false);
}

TEST(JsonOutputTest, ListHasNameAndLongNameOfEveryAntennaOnce) {
  const json antennas = RunJson({"list"});
  ASSERT_TRUE(antennas.is_array());
  std::map<std::string, int> seen;
  for (const json& antenna : antennas) {
    // The keys are checked first because the const antenna is indexed by them below.
    ASSERT_TRUE(antenna.contains("name") && antenna.contains("long_name")) << antenna;
    ASSERT_TRUE(antenna.contains("number") && antenna.contains("code")) << antenna;
    if (antenna["name"] == "CHOKE_RING      SCIS") {
      EXPECT_EQ(antenna["number"], 1);
      EXPECT_EQ(antenna["code"], "CR");
    }
    // Counts instead of collecting names, so that an antenna listed twice shows up as 2.
    ++seen[antenna["name"].get<std::string>()];
  }
  for (const char* name : {"CHOKE_RING      SCIS", "BASE_PLATE", "TESTANT1        NONE",
                           "TESTANT1        SCIS", "TESTANT2        NONE", "Unknown Ext"}) {
    // A name that was not listed is inserted here with the count 0 and so fails the comparison
    // with 1.
    EXPECT_EQ(seen[name], 1) << name;
  }
  // With the six names above each seen once, a size of 6 means that no other antenna was listed.
  EXPECT_EQ(seen.size(), 6u) << antennas;
}

struct HeightCase {
  const char* name;
  std::vector<std::string> arguments;
  double result;  // from the catalogue's geometry, closed form
};

std::ostream& operator<<(std::ostream& out, const HeightCase& c) { return out << c.name; }

class HeightJsonTest : public testing::TestWithParam<HeightCase> {};

TEST_P(HeightJsonTest, ResultIsTheMethodsGeometry) {
  const json result = RunJson(GetParam().arguments);
  ASSERT_TRUE(result["result"].is_number()) << result;
  EXPECT_NEAR(result["result"].get<double>(), GetParam().result, kExactTolerance);
}

// The slant height is the hypotenuse and 0.1905 m the horizontal leg, so the vertical leg is
// sqrt(3.43249729 - 0.03629025), about 1.84288 m.
const double kSlant = std::sqrt(1.8527 * 1.8527 - 0.1905 * 0.1905);

// In slant, method 1 gives the vertical leg, about 1.84288, and method 255 takes 0.035 off the
// input: 1.8527 becomes 1.8177. In convert, method 1 does both steps, giving about 1.80788 with or
// without --method-record, and method 255 returns 2.25 unchanged.
INSTANTIATE_TEST_SUITE_P(
    Heights, HeightJsonTest,
    testing::Values(
        HeightCase{"slant", {"slant", "CR-SCIS", "1.8527", "--method", "1"}, kSlant},
        HeightCase{"slant_phase_centre", {"slant", "CR-SCIS", "1.8527", "--method", "255"},
                   1.8527 - 0.035},
        HeightCase{"convert", {"convert", "CR-SCIS", "1.8527", "--method", "1"}, kSlant - 0.035},
        HeightCase{"convert_record",
                   {"convert", "CR-SCIS", "1.8527", "--method", "1", "--method-record"},
                   kSlant - 0.035},
        HeightCase{"convert_phase_centre", {"convert", "CR-SCIS", "2.25", "--method", "255"}, 2.25}),
    [](const testing::TestParamInfo<HeightCase>& testParam) { return std::string(testParam.param.name); });

// A negative height is a typing error, refused before anything is reduced.
TEST(JsonOutputTest, NegativeHeightIsAUsageErrorDocument) {
  // The leading minus must reach the height check instead of being read as an option: the message
  // has to name HEIGHT.
  const json refused = RunJson({"slant", "CR-SCIS", "-1.8527", "--method", "1"}, 2);
  EXPECT_EQ(refused["error"]["status"], 2) << refused;
  EXPECT_NE(refused["error"]["message"].get<std::string>().find("HEIGHT must be 0 or more"),
            std::string::npos)
      << refused;
}

// TESTANT1 NONE in table ALPHA: L1 offset (10, 0, 100) mm and variation
// (90 - e) / 10 mm; L2 offset (0, 5, 120) mm and variation (90 - e) / 5 mm.
double Expected(int frequency, double elevationDeg, double azimuthDeg) {
  const double e = elevationDeg * kPi / 180.0;
  const double a = azimuthDeg * kPi / 180.0;
  const double north = frequency == 1 ? 10.0 : 0.0;
  const double east = frequency == 1 ? 0.0 : 5.0;
  const double up = frequency == 1 ? 100.0 : 120.0;
  const double variation = (90.0 - elevationDeg) / (frequency == 1 ? 10.0 : 5.0);
  // Projects the offset onto the direction, subtracts the variation and turns mm into metres. For
  // frequency 1 at elevation 45 and azimuth 0: 7.0711 + 70.7107 - 4.5 = 73.2817 mm, or 0.0732817
  // m. At azimuth 180 the north part changes sign, giving 59.1396 mm.
  return (north * std::cos(a) + east * std::sin(a)) * 0.001 * std::cos(e) +
         up * std::sin(e) * 0.001 - variation * 0.001;
}

TEST(JsonOutputTest, PccGivesBothCorrectionsInMetres) {
  // Azimuths 0 and 180 flip the north term, 90 and 270 the east term. Elevations 47.5 and 12.5 lie
  // between the table's 5 degree steps: at 47.5 the L1 variation is interpolated from 4.5 and 4.0
  // mm to 4.25 mm. Elevation 90 leaves only the offset up, and 0 has the largest variations, 9 and
  // 18 mm.
  const struct {
    double elevation, azimuth;
  } directions[] = {{45, 0}, {45, 180}, {47.5, 90}, {12.5, 270}, {90, 0}, {0, 30}};
  for (const auto& d : directions) {
    SCOPED_TRACE(testing::Message() << "el " << d.elevation << " az " << d.azimuth);
    // std::to_string writes six decimals, as in 47.500000, which is exact for these directions.
    const json pcc = RunJson({"pcc", "TESTANT1        NONE", "--el", std::to_string(d.elevation),
                              "--az", std::to_string(d.azimuth)});
    EXPECT_EQ(pcc["antenna"], "TESTANT1        NONE");
    EXPECT_EQ(pcc["table"], "ALPHA");
    EXPECT_EQ(pcc["frequencies"], json::array({"G01", "G02"}));
    EXPECT_NEAR(pcc["corrections"]["G01"].get<double>(), Expected(1, d.elevation, d.azimuth),
                kExactTolerance);
    EXPECT_NEAR(pcc["corrections"]["G02"].get<double>(), Expected(2, d.elevation, d.azimuth),
                kExactTolerance);
  }
}

TEST(JsonOutputTest, PccGridCoversElevationsAndAzimuths) {
  const json grid = RunJson({"pcc", "TESTANT1        NONE", "--grid", "--step", "15"});
  // A reference is enough here because grid is a named object that outlives it.
  const json& points = grid["points"];
  // Elevations 0, 15, ..., 90 (7) times azimuths 0, 15, ..., 345 (24).
  ASSERT_EQ(points.size(), 7u * 24u);
  EXPECT_EQ(points.front()["elevation"], 0.0);
  EXPECT_EQ(points.back()["elevation"], 90.0);
  // The azimuths stop one step before 360, which would repeat the direction 0.
  EXPECT_EQ(points.back()["azimuth"], 345.0);
  for (const json& point : points) {
    // The expected values use the direction the point itself states, so a correction stored under
    // the wrong direction fails.
    const double e = point["elevation"].get<double>();
    const double a = point["azimuth"].get<double>();
    EXPECT_NEAR(point["corrections"]["G01"].get<double>(), Expected(1, e, a), kExactTolerance) << point;
    EXPECT_NEAR(point["corrections"]["G02"].get<double>(), Expected(2, e, a), kExactTolerance) << point;
  }
}

// The grid is written point by point; the document is the same one, with
// the radome fallback marked as in every other pcc document.
TEST(JsonOutputTest, PccGridMarksTheRadomeFallback) {
  const json grid = RunJson({"pcc", "TESTANT1        LEIT", "--radome-fallback", "--grid", "--step", "45"});
  EXPECT_EQ(grid["antenna"], "TESTANT1        NONE");
  EXPECT_EQ(grid["radome_fallback"], true);
  EXPECT_EQ(grid["step"], 45.0);
  // Elevations 0, 45 and 90 times azimuths 0, 45, ..., 315: 24 points.
  EXPECT_EQ(grid["points"].size(), 3u * 8u);
}

TEST(JsonOutputTest, TablesListEveryTableAndTheCurrentOne) {
  const json expected = json::parse(R"([
      {"index": 0, "name": "ALPHA", "frequencies": ["G01", "G02"], "description": "Fixture table alpha",
       "absolute": true, "absolute_from": "catalogue", "current": true},
      {"index": 1, "name": "BETA", "frequencies": ["G01", "G02"], "description": "Fixture table beta",
       "absolute": false, "absolute_from": "catalogue", "current": false}])");
  EXPECT_EQ(RunJson({"tables"}), expected);
  // Selecting another table may move only the current flag; the order, the indexes and the other
  // values must stay the same.
  json selected = expected;
  selected[0]["current"] = false;
  selected[1]["current"] = true;
  EXPECT_EQ(RunJson({"--table", "BETA", "tables"}), selected);
}

TEST(JsonOutputTest, StringsAreTheModulesThreeTexts) {
  // The delimiter json is needed because the first text contains a closing parenthesis followed by
  // a quote, which would end a plain raw string.
  const json expected = json::parse(R"json([
      {"id": 19950, "text": "Quellon Phase Center Table (PCT)"},
      {"id": 19951, "text": "NGS Phase Center Table"},
      {"id": 19952, "text": "Antenna Phase Center"}])json");
  EXPECT_EQ(RunJson({"strings"}), expected);
}

TEST(JsonOutputTest, RinexGivesTheAntennaAndItsOffsets) {
  const json header = RunJson({"rinex", FixturePath("rinex2.obs").string()});
  EXPECT_EQ(header["version"], "2.11");
  EXPECT_EQ(header["antenna_type"], "TESTANT1        NONE");
  EXPECT_EQ(header["serial_number"], "4711");
  EXPECT_EQ(header["name"], "TESTANT1        NONE");
  EXPECT_EQ(header["unknown"], false);
  // Parsed from F14.4 text: exact to the printed digits.
  EXPECT_NEAR(header["antenna_height"].get<double>(), 1.2345, 1e-12);
  EXPECT_NEAR(header["eccentricity_east"].get<double>(), 0.0100, 1e-12);
  EXPECT_NEAR(header["eccentricity_north"].get<double>(), -0.0200, 1e-12);
  // The phase centres above the marker: the antenna height plus each
  // frequency's offset up (TESTANT1 NONE in ALPHA: 100 and 120 mm).
  const json& calibration = header["calibration"];
  EXPECT_EQ(calibration["table"], "ALPHA");
  // The header carries the serial number 4711, yet the calibration reported is the one for the
  // antenna type.
  EXPECT_EQ(calibration["used"], "type mean");
  ASSERT_EQ(calibration["frequencies"].size(), 2u) << calibration;
  EXPECT_EQ(calibration["frequencies"][0]["code"], "G01");
  EXPECT_EQ(calibration["frequencies"][0]["offset_up_mm"], 100.0);
  // 1.2345 m + 100 mm = 1.3345 m; the second frequency gives 1.2345 m + 120 mm = 1.3545 m. The
  // eccentricities do not enter.
  EXPECT_NEAR(calibration["frequencies"][0]["phase_centre_height"].get<double>(), 1.3345, 1e-12);
  EXPECT_EQ(calibration["frequencies"][1]["code"], "G02");
  EXPECT_NEAR(calibration["frequencies"][1]["phase_centre_height"].get<double>(), 1.3545, 1e-12);
}

TEST(JsonOutputTest, CheckDbReportsEveryProblemWithFileAndLine) {
  const json clean = RunJson({"check-db", FixturePath("db").string()});
  EXPECT_EQ(clean["clean"], true);
  EXPECT_EQ(clean["opens"], true);
  EXPECT_EQ(clean["problems"], json::array());

  // RunJson still passes the good fixture as --db; the folder checked is the argument of check-db.
  // Finding problems gives status 1, but the output is the report, not an error document.
  const json broken = RunJson({"check-db", FixturePath("broken").string()}, 1);
  EXPECT_EQ(broken["clean"], false);
  // Guards the access to element 0 below, since a const array must not be indexed past its end.
  ASSERT_FALSE(broken["problems"].empty());
  const json& problem = broken["problems"][0];
  EXPECT_NE(problem["file"].get<std::string>().find("bad.pcv"), std::string::npos) << problem;
  // The broken value is on line 5, in the antenna entry of lines 3 to 9.
  EXPECT_GE(problem["line"].get<int>(), 3) << problem;
  EXPECT_LE(problem["line"].get<int>(), 9) << problem;
  EXPECT_FALSE(problem["message"].get<std::string>().empty());
}

// A float value of the database is printed as its shortest decimal, not
// as the float's binary value (0.6000000238418579).
TEST(JsonOutputTest, FloatValuesArePrintedAsTheirShortestDecimal) {
  // Runs the program directly, without --db, so it opens the database it finds by itself. The raw
  // output is needed because parsing would hide the spelling: 0.6 and 0.60 parse to the same
  // number.
  const ProgramRun run = RunAntfac({"--json", "show", "AOAD/M_T"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The comma belongs to the check: it ends the number, so 0.6000000238418579 does not match. The
  // line end after 91.2 does the same below, where the float's binary value is about 91.1999969.
  EXPECT_NE(run.out.find("\"offset_north_mm\": 0.6,"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"offset_up_mm\": 91.2\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("0000000"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace programtest
