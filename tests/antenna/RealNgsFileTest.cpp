// End to end through the host: the plug-in loaded at run time on the real NGS
// calibration file of Debian's rtklib package. For a dozen antennas and a
// grid of directions, both corrections equal the file's offsets projected
// onto the direction minus its variations interpolated linearly between the
// 5-degree nodes, computed here from the file's own figures.
#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "antfac/NyAntenna.h"
#include "antfac/NyAntennaFactory.h"
#include "host/HostRoot.h"
#include "host/PluginModule.h"

namespace {

const char kNgsFile[] = "/usr/share/rtklib/ngs_abs.pcv";
const std::string kPluginPath = std::string(ANTFAC_STAGE_LIB_DIR) + "/libantfac.so";
constexpr int kDatabaseSetting = 8;
constexpr double kPi = 3.14159265358979323846;
// The model keeps the file's 0.1 mm figures as float: at most a few 1e-9 m
// from the decimal value, so 1e-7 m leaves room and still catches any wrong
// node, weight or sign (the smallest figure step is 1e-4 m).
constexpr double kToleranceMetres = 1e-7;

struct Frequency {
  std::array<double, 3> offset;       // north, east, up, mm
  std::array<double, 19> variation;   // at elevation 0, 5, ..., 90 degrees, mm
};

struct NgsAntenna {
  std::string name;  // model (15 columns), blank, radome (NONE when blank)
  Frequency l1;
  Frequency l2;
};

std::vector<double> Numbers(const std::string& line) {
  std::vector<double> values;
  size_t at = 0;
  while (at < line.size()) {
    size_t used = 0;
    try {
      values.push_back(std::stod(line.substr(at), &used));
    } catch (const std::exception&) {
      break;
    }
    at += used;
  }
  return values;
}

// Seven lines per antenna; a block starts with a line whose model begins in
// column 1 and which is followed by an offset line of exactly three numbers.
std::vector<NgsAntenna> ReadFile() {
  std::ifstream in(kNgsFile);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<NgsAntenna> antennas;
  for (size_t i = 1; i + 6 < lines.size(); ++i) {
    const std::string& head = lines[i];
    if (head.size() < 20 || head[0] == ' ' || head[0] == '<') continue;
    if (Numbers(lines[i + 1]).size() != 3) continue;
    NgsAntenna antenna;
    std::string radome = head.substr(16, 4);
    if (radome == "    ") radome = "NONE";
    antenna.name = head.substr(0, 15) + " " + radome;
    Frequency* frequencies[] = {&antenna.l1, &antenna.l2};
    bool complete = true;
    for (int f = 0; f < 2; ++f) {
      const std::vector<double> offset = Numbers(lines[i + 1 + 3 * f]);
      std::vector<double> values = Numbers(lines[i + 2 + 3 * f]);
      const std::vector<double> low = Numbers(lines[i + 3 + 3 * f]);
      values.insert(values.end(), low.begin(), low.end());
      if (offset.size() != 3 || values.size() != 19) complete = false;
      if (!complete) break;
      for (int k = 0; k < 3; ++k) frequencies[f]->offset[static_cast<size_t>(k)] = offset[static_cast<size_t>(k)];
      // The file lists 90, 85, ..., 0 degrees.
      for (size_t k = 0; k < 19; ++k) frequencies[f]->variation[18 - k] = values[k];
    }
    if (complete) antennas.push_back(antenna);
    i += 6;
  }
  return antennas;
}

double Interpolated(const Frequency& f, double elevationDegrees) {
  const double node = elevationDegrees / 5.0;
  const int below = std::min(static_cast<int>(std::floor(node)), 17);
  const double fraction = node - below;
  const double low = f.variation[static_cast<size_t>(below)];
  const double high = f.variation[static_cast<size_t>(below + 1)];
  return low + (high - low) * fraction;
}

double Expected(const Frequency& f, double elevationDegrees, double azimuthDegrees) {
  const double el = elevationDegrees * kPi / 180.0;
  const double az = azimuthDegrees * kPi / 180.0;
  const double horizontal = (f.offset[0] * std::cos(az) + f.offset[1] * std::sin(az)) * std::cos(el);
  return (horizontal + f.offset[2] * std::sin(el) - Interpolated(f, elevationDegrees)) / 1000.0;
}

TEST(RealNgsFileTest, CorrectionsFollowTheFilesFigures) {
  const std::vector<NgsAntenna> antennas = ReadFile();
  ASSERT_GE(antennas.size(), 200u) << "the file holds 228 antennas";

  host::PluginModule plugin;
  ASSERT_TRUE(plugin.Load(kPluginPath)) << plugin.Error();
  host::HostRoot root;
  root.settings.Set(kDatabaseSetting, kNgsFile);
  ASSERT_EQ(plugin.LoadApp(&root), 0);
  auto* factory = static_cast<NyAntennaFactory*>(root.registrar.Registered(kNyAntennaFactoryId));
  ASSERT_NE(factory, nullptr);

  const double elevations[] = {0.0, 2.5, 5.0, 12.3, 27.8, 45.0, 61.1, 77.7, 88.8, 90.0};
  const double azimuths[] = {0.0, 33.0, 90.0, 200.0, 359.0};
  int checked = 0;
  for (size_t a = 0; a < antennas.size() && checked < 12; a += antennas.size() / 12) {
    const NgsAntenna& ngs = antennas[a];
    SCOPED_TRACE(ngs.name);
    NyAntenna* antenna = factory->FindByName(ngs.name.c_str(), 0);
    ASSERT_NE(antenna, nullptr);
    bool hasGrid = false;
    EXPECT_EQ(antenna->HasVariationGrid(&hasGrid), 0);
    EXPECT_TRUE(hasGrid);
    for (double elevation : elevations) {
      for (double azimuth : azimuths) {
        double c1 = 0.0;
        double c2 = 0.0;
        ASSERT_EQ(antenna->GetPhaseCenterCorrection(elevation * kPi / 180.0, azimuth * kPi / 180.0, &c1, &c2), 0);
        EXPECT_NEAR(c1, Expected(ngs.l1, elevation, azimuth), kToleranceMetres)
            << "L1 at " << elevation << ", " << azimuth;
        EXPECT_NEAR(c2, Expected(ngs.l2, elevation, azimuth), kToleranceMetres)
            << "L2 at " << elevation << ", " << azimuth;
      }
    }
    EXPECT_EQ(antenna->Release(), 0);
    ++checked;
  }
  EXPECT_EQ(checked, 12);
}

}  // namespace
