// End to end through the host: the plug-in loaded at run time on the real NGS
// calibration file of Debian's rtklib package. For a dozen antennas and a
// grid of directions, both corrections equal the file's offsets projected
// onto the direction minus its variations interpolated linearly between the
// 5-degree nodes, computed here from the file's own figures as the
// independent reference reader gives them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "antfac/NyAntenna.h"
#include "antfac/NyAntennaFactory.h"
#include "host/HostRoot.h"
#include "host/PluginModule.h"
#include "tests/support/NgsReferenceFile.h"

namespace {

const char kNgsFile[] = "/usr/share/rtklib/ngs_abs.pcv";
const std::string kPluginPath = ANTFAC_PLUGIN_FILE;
constexpr int kDatabaseSetting = 8;
constexpr double kPi = 3.14159265358979323846;
// The model keeps the file's 0.1 mm figures as float: at most a few 1e-9 m
// from the decimal value, so 1e-7 m leaves room and still catches any wrong
// node, weight or sign (the smallest figure step is 1e-4 m).
constexpr double kToleranceMetres = 1e-7;

using testsupport::NgsReferenceAntenna;
using testsupport::NgsReferenceFrequency;

// The variation (mm) at node k, k = 0 .. 18 for elevation 0, 5, ..., 90
// degrees; the file lists them from 90 degrees down.
double VariationAtNode(const NgsReferenceFrequency& f, int k) {
  return f.variationMm[static_cast<size_t>(18 - k)];
}

double Interpolated(const NgsReferenceFrequency& f, double elevationDegrees) {
  const double node = elevationDegrees / 5.0;
  const int below = std::min(static_cast<int>(std::floor(node)), 17);
  const double fraction = node - below;
  const double low = VariationAtNode(f, below);
  const double high = VariationAtNode(f, below + 1);
  return low + (high - low) * fraction;
}

double Expected(const NgsReferenceFrequency& f, double elevationDegrees, double azimuthDegrees) {
  const double el = elevationDegrees * kPi / 180.0;
  const double az = azimuthDegrees * kPi / 180.0;
  const double horizontal = (f.offsetMm[0] * std::cos(az) + f.offsetMm[1] * std::sin(az)) * std::cos(el);
  return (horizontal + f.offsetMm[2] * std::sin(el) - Interpolated(f, elevationDegrees)) / 1000.0;
}

TEST(RealNgsFileTest, CorrectionsFollowTheFilesFigures) {
  const std::vector<NgsReferenceAntenna> antennas = testsupport::ReadNgsReferenceFile(kNgsFile);
  ASSERT_GE(antennas.size(), 200u) << "the file holds 228 antennas";

  host::PluginModule plugin;
  ASSERT_TRUE(plugin.Load(kPluginPath)) << plugin.Error();
  host::HostSettings settings;
  host::HostRegistrar registrar;
  host::HostRoot root(registrar, settings);
  settings.Set(kDatabaseSetting, kNgsFile);
  ASSERT_EQ(plugin.LoadApp(&root), 0);
  auto* factory = static_cast<NyAntennaFactory*>(registrar.Registered(kNyAntennaFactoryId));
  ASSERT_NE(factory, nullptr);

  const double elevations[] = {0.0, 2.5, 5.0, 12.3, 27.8, 45.0, 61.1, 77.7, 88.8, 90.0};
  const double azimuths[] = {0.0, 33.0, 90.0, 200.0, 359.0};
  int checked = 0;
  for (size_t a = 0; a < antennas.size() && checked < 12; a += antennas.size() / 12) {
    const NgsReferenceAntenna& ngs = antennas[a];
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
