// The C interface's corrections against the plug-in's, bit for bit, where
// both read the same grid: whole-degree steps, the table's two frequencies.
// The plug-in is loaded as the host loads it and asked through NyAntenna in
// radians; the C interface gets the same directions in degrees, which it
// turns into the same radians (degrees times pi / 180). Both read the one
// libpcvlib.so, whose current database the test sets with PcvOpen.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "antdb/AntennaDatabase.h"
#include "antfac/NyAntennaFactory.h"
#include "pcvlib/PcvApi.h"
#include "tests/support/StartedPlugin.h"

namespace {

constexpr double kDegree = 0.017453292519943295;  // pi / 180, as the C interface converts

struct Agreement {
  const char* label;
  const char* database;  // path; "" for the default database
  const char* type;
  const char* radome;
};

class CorrectionAgreement : public ::testing::TestWithParam<Agreement> {
 protected:
  static void SetUpTestSuite() {
    plugin.emplace(ANTFAC_PLUGIN_FILE);
    ASSERT_EQ(plugin->Problem(), "");
    factory = plugin->Factory();
  }
  static void TearDownTestSuite() {
    factory = nullptr;
    plugin.reset();
  }

  static std::optional<testsupport::StartedPlugin> plugin;
  static NyAntennaFactory* factory;
};
std::optional<testsupport::StartedPlugin> CorrectionAgreement::plugin;
NyAntennaFactory* CorrectionAgreement::factory = nullptr;

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_P(CorrectionAgreement, SameBitsOverEveryDirection) {
  const Agreement& c = GetParam();
  ASSERT_NE(factory, nullptr);
  ASSERT_EQ(PcvOpen(c.database), 0);
  antdb_database* db = nullptr;
  ASSERT_EQ(antdb_open(c.database, &db), ANTDB_OK) << antdb_last_error();
  const antdb_antenna* antenna = nullptr;
  ASSERT_EQ(antdb_find_receiver(db, c.type, c.radome, nullptr, 0, 0, &antenna, nullptr), ANTDB_OK)
      << antdb_last_error();
  antdb_antenna_info info{};
  ASSERT_EQ(antdb_antenna_describe(antenna, &info), ANTDB_OK);
  NyAntenna* component = factory->FindByAlias(info.name, kNamingRinex);
  ASSERT_NE(component, nullptr);

  int compared = 0;
  // Below the horizon, on and between the nodes, past the zenith; azimuths
  // negative, on the columns, across 360 degrees and beyond.
  for (double elevation = -12.5; elevation <= 100.0; elevation += 2.5) {
    for (double azimuth = -45.0; azimuth <= 420.0; azimuth += 7.5) {
      double component1 = 0.0;
      double component2 = 0.0;
      ASSERT_EQ(component->GetPhaseCenterCorrection(elevation * kDegree, azimuth * kDegree, &component1, &component2), 0);
      double library1 = 0.0;
      double library2 = 0.0;
      ASSERT_EQ(antdb_correction(antenna, "G01", ANTDB_ELEVATION, elevation, azimuth, &library1), ANTDB_OK);
      ASSERT_EQ(antdb_correction(antenna, "G02", ANTDB_ELEVATION, elevation, azimuth, &library2), ANTDB_OK);
      ASSERT_TRUE(SameBits(component1, library1))
          << "G01 at " << elevation << ", " << azimuth << ": " << component1 << " vs " << library1;
      ASSERT_TRUE(SameBits(component2, library2))
          << "G02 at " << elevation << ", " << azimuth << ": " << component2 << " vs " << library2;
      ++compared;
    }
  }
  EXPECT_GT(compared, 2000);
  component->Release();
  antdb_close(db);
}

INSTANTIATE_TEST_SUITE_P(
    Both, CorrectionAgreement,
    ::testing::Values(Agreement{"AntexAzimuthGrid", ANTDB_CALIBRATIONS_FILE, "TSTAZI", "NONE"},
                      Agreement{"AntexRowsOfRealWidth", ANTDB_CALIBRATIONS_FILE, "TSTWIDE", "NONE"},
                      Agreement{"RealNgsCalibration", "", "AOAD/M_T", "NONE"},
                      Agreement{"RealNgsWithRadome", "", "ASH701945E_M", "SCIS"}),
    [](const ::testing::TestParamInfo<Agreement>& param) { return std::string(param.param.label); });

}  // namespace
