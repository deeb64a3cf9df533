// --frequencies: any frequencies of an antenna's calibration by their ANTEX
// codes, with no catalogue, end to end through the program. The fixture
// (fixtures/multignss/multignss.atx) is one ANTEX 1.4 block with G, R, E and
// C frequencies: code k (1..8 in block order G01 G02 R01 R02 E01 E05 C02 C07)
// has the value k + z*z/1000 + c(a) mm at zenith z (0 to 80 by 10) and
// azimuth a (0 to 360 by 90), c = 0.50 1.25 -0.75 2.00 0.50, and the offset
// north k/2, east -k/4, up 60 + 2k mm. The expected corrections are computed
// here from those figures, by bilinear interpolation over the file's nodes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "tests/program/ProgramRunner.h"
#include "tests/support/ScratchDirectory.h"

namespace programtest {
namespace {

using nlohmann::json;

const std::string kDb = FixturePath("multignss").string();
const char kAntenna[] = "TSTMULTI        NONE";
constexpr double kDegree = 3.14159265358979323846 / 180.0;
// The file's values have two decimals and are held as floats: about 1e-8 m.
constexpr double kTolerance = 1e-7;

const std::vector<std::string> kCodes = {"G01", "G02", "R01", "R02", "E01", "E05", "C02", "C07"};

int CodeNumber(const std::string& code) {
  for (std::size_t k = 0; k < kCodes.size(); ++k) {
    if (kCodes[k] == code) return static_cast<int>(k) + 1;
  }
  ADD_FAILURE() << "no code " << code;
  return 0;
}

// The file's value (mm) of code k at a node.
double Node(int k, double zenith, int azimuthColumn) {
  const double c[] = {0.50, 1.25, -0.75, 2.00, 0.50};
  return k + zenith * zenith / 1000.0 + c[azimuthColumn];
}

// The variation (m): linear between the zenith nodes and the azimuth nodes
// around the direction.
double Variation(const std::string& code, double elevationDeg, double azimuthDeg) {
  const int k = CodeNumber(code);
  const double zenith = 90.0 - elevationDeg;
  const int i = std::min(7, static_cast<int>(zenith / 10.0));
  const double s = (zenith - 10.0 * i) / 10.0;
  const int j = std::min(3, static_cast<int>(azimuthDeg / 90.0));
  const double w = (azimuthDeg - 90.0 * j) / 90.0;
  auto along = [&](int column) { return (1 - s) * Node(k, 10.0 * i, column) + s * Node(k, 10.0 * (i + 1), column); };
  return 0.001 * ((1 - w) * along(j) + w * along(j + 1));
}

double Correction(const std::string& code, double elevationDeg, double azimuthDeg) {
  const int k = CodeNumber(code);
  const double e = elevationDeg * kDegree;
  const double a = azimuthDeg * kDegree;
  const double offset = (k / 2.0 * std::cos(a) - k / 4.0 * std::sin(a)) * std::cos(e) + (60.0 + 2 * k) * std::sin(e);
  return 0.001 * offset - Variation(code, elevationDeg, azimuthDeg);
}

json RunJson(const std::vector<std::string>& arguments, int expectedStatus = 0) {
  std::vector<std::string> all = {"--json", "--db", kDb};
  all.insert(all.end(), arguments.begin(), arguments.end());
  const ProgramRun run = RunAntfac(all);
  EXPECT_EQ(run.status, expectedStatus) << run.err;
  EXPECT_TRUE(json::accept(run.out)) << run.out;
  return json::parse(run.out, nullptr, false);
}

struct Direction {
  double elevation;
  double azimuth;
};
// Between nodes in both angles, on nodes, at the zenith, at the lowest
// calibrated elevation and in the last azimuth interval.
const Direction kDirections[] = {{45.0, 30.0}, {22.5, 135.0}, {70.0, 300.0}, {60.0, 90.0},
                                 {10.0, 200.0}, {90.0, 0.0},   {15.0, 359.0}};

class FrequencyPairs : public testing::TestWithParam<std::vector<std::string>> {};

// Each pair, the table's own (which the component computes) and any other
// (which the library's model of those frequencies gives), against the
// file's figures.
TEST_P(FrequencyPairs, CorrectionsAndVariationsAreTheFilesFigures) {
  const std::vector<std::string>& codes = GetParam();
  const std::string asked = codes[0] + "," + codes[1];
  for (const Direction& d : kDirections) {
    SCOPED_TRACE(testing::Message() << asked << " el " << d.elevation << " az " << d.azimuth);
    const std::vector<std::string> direction = {"pcc", kAntenna, "--el", std::to_string(d.elevation), "--az",
                                                std::to_string(d.azimuth), "--frequencies", asked};
    const json pcc = RunJson(direction);
    EXPECT_EQ(pcc["table"], "multignss.atx");
    EXPECT_EQ(pcc["frequencies"], json(codes));
    std::vector<std::string> variationRun = direction;
    variationRun.push_back("--variation");
    const json variation = RunJson(variationRun);
    for (const std::string& code : codes) {
      EXPECT_NEAR(pcc["corrections"][code].get<double>(), Correction(code, d.elevation, d.azimuth), kTolerance) << code;
      EXPECT_NEAR(variation["variations"][code].get<double>(), Variation(code, d.elevation, d.azimuth), kTolerance)
          << code;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Codes, FrequencyPairs,
                         testing::Values(std::vector<std::string>{"G01", "G02"},
                                         std::vector<std::string>{"R01", "R02"},
                                         std::vector<std::string>{"E01", "E05"},
                                         std::vector<std::string>{"C02", "C07"},
                                         std::vector<std::string>{"C07", "R01"}),
                         [](const testing::TestParamInfo<std::vector<std::string>>& c) {
                           return c.param[0] + "_" + c.param[1];
                         });

// The text names the codes, and lowercase codes are the same codes.
TEST(FrequencyCodes, TextNamesEachCodeAndTheTable) {
  const ProgramRun run =
      RunAntfac({"--db", kDb, "pcc", kAntenna, "--el", "30", "--az", "45", "--frequencies", "e01,e05", "--offset"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::regex_search(run.out, std::regex("^TSTMULTI        NONE, table \"multignss\\.atx\", elevation "
                                                    "30\\.00 deg, azimuth 45\\.00 deg:\n"
                                                    "E01 offset north 2\\.50 east -1\\.25 up 70\\.00 mm\n"
                                                    "E05 offset north 3\\.00 east -1\\.50 up 72\\.00 mm\n"
                                                    "E01 correction 0\\.0[0-9]{5} m\nE05 correction 0\\.0[0-9]{5} m\n$")))
      << run.out;
}

TEST(FrequencyCodes, ShowPlotAndGridNameTheCodes) {
  const ProgramRun shown = RunAntfac({"--db", kDb, "show", kAntenna, "--frequencies", "C02,C07"});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_TRUE(std::regex_search(shown.out, std::regex("\nphase-centre table: multignss\\.atx\n[^\n]*\n"
                                                      "  C02: offset north 3\\.50 east -1\\.75 up 74\\.00 mm\n"
                                                      "  C07: offset north 4\\.00 east -2\\.00 up 76\\.00 mm\n"
                                                      "  grid: elevation 10 to 90 deg in steps of 10, azimuth")))
      << shown.out;

  const testsupport::ScratchDirectory scratch;
  const std::string svg = (scratch.Path() / "glonass.svg").string();
  const json plot = RunJson({"plot", kAntenna, "--out", svg, "--frequencies", "R01,R02"});
  EXPECT_EQ(plot["frequencies"], json::array({"R01", "R02"}));
  std::ifstream in(svg, std::ios::binary);
  const std::string document((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* text : {">Frequency R01<", ">Frequency R02<", "R02: phase-centre offset north 2.00 east -1.00 up 68.00 mm"}) {
    EXPECT_NE(document.find(text), std::string::npos) << text;
  }
  EXPECT_EQ(document.find("G01"), std::string::npos) << "the GPS frequencies are not drawn";

  const json grid = RunJson({"pcc", kAntenna, "--grid", "--step", "40", "--frequencies", "R02,E05"});
  EXPECT_EQ(grid["frequencies"], json::array({"R02", "E05"}));
  // The calibration's elevations: 10, 50 and 90.
  ASSERT_EQ(grid["points"].size(), 3u * 9u);
  EXPECT_EQ(grid["points"][0]["elevation"], 10.0);
  EXPECT_NEAR(grid["points"][0]["corrections"]["E05"].get<double>(), Correction("E05", 10.0, 0.0), kTolerance);
}

// The phase centres of the frequencies asked for above the marker.
TEST(FrequencyCodes, RinexGivesThePhaseCentreHeightsOfTheCodes) {
  std::ifstream in(FixturePath("rinex2.obs"), std::ios::binary);
  std::string header((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  header.replace(header.find("TESTANT1        NONE"), 20, kAntenna);
  const testsupport::ScratchDirectory scratch;
  const auto file = scratch.Write("multi.obs", header);
  const json rinex = RunJson({"rinex", file.string(), "--frequencies", "E01,C07"});
  const json& frequencies = rinex["calibration"]["frequencies"];
  ASSERT_EQ(frequencies.size(), 2u) << rinex;
  EXPECT_EQ(frequencies[0]["code"], "E01");
  EXPECT_NEAR(frequencies[0]["phase_centre_height"].get<double>(), 1.2345 + 0.070, 1e-12);
  EXPECT_EQ(frequencies[1]["code"], "C07");
  EXPECT_NEAR(frequencies[1]["phase_centre_height"].get<double>(), 1.2345 + 0.076, 1e-12);
}

struct RefusalCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  const char* message;
};
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class FrequencyRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(FrequencyRefusal, SaysWhy) {
  std::vector<std::string> arguments = {"--db", kDb};
  arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  const ProgramRun run = RunAntfac(arguments);
  EXPECT_EQ(run.status, GetParam().status) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, FrequencyRefusal,
    testing::Values(
        RefusalCase{"NotACode", {"pcc", kAntenna, "--el", "30", "--az", "0", "--frequencies", "L1,L2"}, 2,
                    "--frequencies \"L1,L2\": \"L1\" is not an ANTEX frequency code"},
        RefusalCase{"SameTwice", {"show", kAntenna, "--frequencies", "G01,G01"}, 2,
                    "--frequencies \"G01,G01\" must name one or two different frequencies"},
        RefusalCase{"Three", {"show", kAntenna, "--frequencies", "G01,G02,R01"}, 2,
                    "must name one or two different frequencies"},
        // The antenna's calibration has G01 and G02 only: the message says so.
        RefusalCase{"NotInTheCalibration",
                    {"pcc", "TSTGPSONLY      NONE", "--el", "30", "--az", "0", "--frequencies", "R01,R02"}, 1,
                    "antenna \"TSTGPSONLY      NONE\" has no phase-centre calibration for R01/R02 in any table of "
                    "the database; table \"multignss.atx\" calibrates it for G01 G02"}),
    [](const testing::TestParamInfo<RefusalCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace programtest
