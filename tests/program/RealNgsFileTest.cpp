// The program on the real NGS calibration file that Debian's rtklib package
// ships (/usr/share/rtklib/ngs_abs.pcv): every antenna of the file is listed,
// and for every one the corrections at each 5-degree elevation, north and
// east, equal the file's own figures, as the independent reference reader
// gives them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/program/ProgramRunner.h"
#include "tests/support/NgsReferenceFile.h"

namespace programtest {
namespace {

const char kNgsFile[] = "/usr/share/rtklib/ngs_abs.pcv";
constexpr double kPi = 3.14159265358979323846;
// The file's values have 0.1 mm steps and are kept as float in the model:
// storing them costs at most about 1e-8 m, well below a micrometre.
constexpr double kFloatTolerance = 1e-6;

using testsupport::NgsReferenceAntenna;
using testsupport::NgsReferenceFrequency;

// `row` indexes the file's variations: elevation 90 - 5 * row degrees.
double Expected(const NgsReferenceFrequency& f, int row, double azimuthDeg) {
  const double elevationDeg = 90.0 - 5.0 * row;
  const double e = elevationDeg * kPi / 180.0;
  const double a = azimuthDeg * kPi / 180.0;
  return (f.offsetMm[0] * std::cos(a) + f.offsetMm[1] * std::sin(a)) * 0.001 * std::cos(e) +
         f.offsetMm[2] * 0.001 * std::sin(e) - f.variationMm[static_cast<std::size_t>(row)] * 0.001;
}

class RealNgsFileTest : public testing::Test {
 protected:
  // A file the reader cannot take throws here, which fails the whole suite.
  static void SetUpTestSuite() { antennas = testsupport::ReadNgsReferenceFile(kNgsFile); }
  static void TearDownTestSuite() { antennas.clear(); }
  static std::vector<NgsReferenceAntenna> antennas;
};
std::vector<NgsReferenceAntenna> RealNgsFileTest::antennas;

TEST_F(RealNgsFileTest, TheFileIsTheOneDescribed) {
  // The header line counts 228 antennas, the NONE placeholder among them; a
  // Geo++ block for LEIAR25 (08-09-01) was appended after them.
  EXPECT_EQ(antennas.size(), 229u);
}

TEST_F(RealNgsFileTest, ListHasEveryAntennaOfTheFile) {
  const ProgramRun run = RunAntfac({"--db", kNgsFile, "--system", "rinex", "--json", "list"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::set<std::string> listed;
  for (const auto& antenna : nlohmann::json::parse(run.out)) listed.insert(antenna["name"]);
  for (const NgsReferenceAntenna& antenna : antennas) {
    EXPECT_EQ(listed.count(antenna.name), 1u) << antenna.name;
  }
}

TEST_F(RealNgsFileTest, CorrectionsAtEveryNodeAreTheFilesFigures) {
  std::map<std::string, int> occurrences;
  for (const NgsReferenceAntenna& antenna : antennas) ++occurrences[antenna.name];
  for (const NgsReferenceAntenna& antenna : antennas) {
    if (occurrences[antenna.name] != 1) continue;  // which one a duplicate gives is the library's
    SCOPED_TRACE(antenna.name);
    const ProgramRun run = RunAntfac({"--db", kNgsFile, "--json", "pcc", "--by", "name",
                                      antenna.name, "--grid", "--step", "5"});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json points = nlohmann::json::parse(run.out)["points"];
    ASSERT_EQ(points.size(), 19u * 72u);  // elevations 0..90 by 5, azimuths 0..355 by 5
    for (const auto& point : points) {
      const double azimuth = point["azimuth"].get<double>();
      if (azimuth != 0.0 && azimuth != 90.0) continue;
      const int row = static_cast<int>(std::lround((90.0 - point["elevation"].get<double>()) / 5.0));
      EXPECT_NEAR(point["corrections"]["G01"].get<double>(), Expected(antenna.l1, row, azimuth),
                  kFloatTolerance)
          << point;
      EXPECT_NEAR(point["corrections"]["G02"].get<double>(), Expected(antenna.l2, row, azimuth),
                  kFloatTolerance)
          << point;
    }
  }
}

TEST_F(RealNgsFileTest, ShowGivesARealAntennaWithVariations) {
  const NgsReferenceAntenna& first = antennas.at(1);  // the file opens with a "NONE" placeholder
  const ProgramRun run = RunAntfac({"--db", kNgsFile, "--json", "show", first.name});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto shown = nlohmann::json::parse(run.out);
  EXPECT_EQ(shown["name"], first.name);
  EXPECT_EQ(shown["phase_variation_data"], true);
  EXPECT_EQ(shown["variation_grid"], true);
}

}  // namespace
}  // namespace programtest
