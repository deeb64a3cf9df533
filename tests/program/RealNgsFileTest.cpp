// The program on the real NGS calibration file that Debian's rtklib package
// ships (/usr/share/rtklib/ngs_abs.pcv): every antenna of the file is listed,
// and for every one the corrections at each 5-degree elevation, north and
// east, equal the file's own figures. The file is parsed here on its own,
// from the format's seven-line blocks.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "tests/program/ProgramRunner.h"

namespace programtest {
namespace {

const char kNgsFile[] = "/usr/share/rtklib/ngs_abs.pcv";
constexpr double kPi = 3.14159265358979323846;
// The file's values have 0.1 mm steps and are kept as float in the model:
// storing them costs at most about 1e-8 m, well below a micrometre.
constexpr double kFloatTolerance = 1e-6;

struct NgsFrequency {
  std::array<double, 3> offsetMm;      // north, east, up
  std::array<double, 19> variationMm;  // elevation 90, 85, ..., 0
};
struct NgsAntenna {
  std::string name;  // IGS name: model, blank, radome (blank radome: NONE)
  NgsFrequency l1, l2;
};

std::vector<double> Fields(const std::string& line, std::size_t width, std::size_t count) {
  std::vector<double> values;
  for (std::size_t k = 0; k < count; ++k) values.push_back(std::stod(line.substr(k * width, width)));
  return values;
}

std::vector<NgsAntenna> ReadNgs() {
  std::ifstream in(kNgsFile);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<NgsAntenna> antennas;
  // An antenna line: a model from column 1, followed by an offset line of
  // three F10.1 values.
  const std::regex offsetLine("^ *-?[0-9]+\\.[0-9] +-?[0-9]+\\.[0-9] +-?[0-9]+\\.[0-9] *$");
  for (std::size_t i = 1; i + 6 < lines.size(); ++i) {
    const std::string& head = lines[i];
    if (head.size() < 20 || head[0] == ' ' || !std::regex_match(lines[i + 1], offsetLine)) continue;
    NgsAntenna antenna;
    std::string model = head.substr(0, 15);
    std::string radome = head.substr(16, 4);
    if (radome == "    ") radome = "NONE";
    antenna.name = model + " " + radome;
    NgsFrequency* frequencies[] = {&antenna.l1, &antenna.l2};
    for (int f = 0; f < 2; ++f) {
      const std::vector<double> offset = Fields(lines[i + 1 + 3 * f], 10, 3);
      const std::vector<double> high = Fields(lines[i + 2 + 3 * f], 6, 10);
      const std::vector<double> low = Fields(lines[i + 3 + 3 * f], 6, 9);
      std::copy(offset.begin(), offset.end(), frequencies[f]->offsetMm.begin());
      std::copy(high.begin(), high.end(), frequencies[f]->variationMm.begin());
      std::copy(low.begin(), low.end(), frequencies[f]->variationMm.begin() + 10);
    }
    antennas.push_back(antenna);
    i += 6;
  }
  return antennas;
}

double Expected(const NgsFrequency& f, int row, double azimuthDeg) {
  const double elevationDeg = 90.0 - 5.0 * row;
  const double e = elevationDeg * kPi / 180.0;
  const double a = azimuthDeg * kPi / 180.0;
  return (f.offsetMm[0] * std::cos(a) + f.offsetMm[1] * std::sin(a)) * 0.001 * std::cos(e) +
         f.offsetMm[2] * 0.001 * std::sin(e) - f.variationMm[static_cast<std::size_t>(row)] * 0.001;
}

class RealNgsFileTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { antennas = new std::vector<NgsAntenna>(ReadNgs()); }
  static void TearDownTestSuite() { delete antennas; }
  static std::vector<NgsAntenna>* antennas;
};
std::vector<NgsAntenna>* RealNgsFileTest::antennas = nullptr;

TEST_F(RealNgsFileTest, TheFileIsTheOneDescribed) {
  // 228 antennas per the file's own header line.
  EXPECT_EQ(antennas->size(), 228u);
}

TEST_F(RealNgsFileTest, ListHasEveryAntennaOfTheFile) {
  const ProgramRun run = RunAntfac({"--db", kNgsFile, "--system", "rinex", "--json", "list"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::set<std::string> listed;
  for (const auto& antenna : nlohmann::json::parse(run.out)) listed.insert(antenna["name"]);
  for (const NgsAntenna& antenna : *antennas) {
    EXPECT_EQ(listed.count(antenna.name), 1u) << antenna.name;
  }
}

TEST_F(RealNgsFileTest, CorrectionsAtEveryNodeAreTheFilesFigures) {
  std::map<std::string, int> occurrences;
  for (const NgsAntenna& antenna : *antennas) ++occurrences[antenna.name];
  for (const NgsAntenna& antenna : *antennas) {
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
      EXPECT_NEAR(point["correction1"].get<double>(), Expected(antenna.l1, row, azimuth),
                  kFloatTolerance)
          << point;
      EXPECT_NEAR(point["correction2"].get<double>(), Expected(antenna.l2, row, azimuth),
                  kFloatTolerance)
          << point;
    }
  }
}

TEST_F(RealNgsFileTest, ShowGivesARealAntennaWithVariations) {
  const NgsAntenna& first = antennas->at(1);  // the file opens with a "NONE" placeholder
  const ProgramRun run = RunAntfac({"--db", kNgsFile, "--json", "show", first.name});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto shown = nlohmann::json::parse(run.out);
  EXPECT_EQ(shown["name"], first.name);
  EXPECT_EQ(shown["has_phase_variation"], true);
  EXPECT_EQ(shown["has_variation_grid"], true);
}

}  // namespace
}  // namespace programtest
