// Randomised bad headers for the RINEX header reader: each good RINEX fixture
// is damaged by a few random edits and read directly. The reader either
// answers with records that keep their documented widths and finite values,
// or throws RinexHeaderError naming the file; nothing else may come out of
// it, and it may not read or write outside a buffer (the sanitizer build
// turns that into a failure).
//
// Each failure names GoogleTest's random seed, the case and its edits (a
// crash leaves the seed in the output and the damaged file behind): run the
// same test with --gtest_random_seed=SEED to replay it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "host/app/RinexHeader.h"
#include "tests/program/ProgramRunner.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TextDamage.h"

namespace programtest {
namespace {

using Random = std::mt19937;

// Damaged headers per fixture: a write and a read of a small file each,
// about 1 s per fixture in a Debug build and under the sanitizers alike.
constexpr int kCasesPerFixture = 5000;
constexpr int kMaxEditsPerCase = 3;

std::string ReadFixture(const std::string& name) {
  std::ifstream in(FixturePath(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DamagedRinexHeader : public testing::TestWithParam<const char*> {};

TEST_P(DamagedRinexHeader, IsReadOrRefusedWithTheFileNamed) {
  const unsigned seed = static_cast<unsigned>(testing::UnitTest::GetInstance()->random_seed());
  Random random(seed);
  const std::string good = ReadFixture(GetParam());
  ASSERT_FALSE(good.empty()) << "no fixture " << GetParam();
  const testsupport::ScratchDirectory scratch;
  const std::string path = scratch.Write("damaged.obs", good).string();
  ASSERT_NO_THROW(app::ReadRinexAntenna(path)) << "the undamaged fixture is refused";
  // A crash ends the process before any failure message: this line and the
  // damaged file, left behind, say what to replay.
  std::printf("--gtest_random_seed=%u; the case being read is written to %s\n", seed, path.c_str());
  std::fflush(stdout);

  int read = 0;
  int refused = 0;
  for (int n = 0; n < kCasesPerFixture && !HasFailure(); ++n) {
    std::string text = good;
    const std::string edits = testsupport::Damage(text, random, kMaxEditsPerCase);
    SCOPED_TRACE("--gtest_random_seed=" + std::to_string(seed) + ", " + GetParam() + " case " + std::to_string(n) +
                 ": " + edits);
    scratch.Write("damaged.obs", text);
    try {
      const app::RinexAntenna antenna = app::ReadRinexAntenna(path);
      ++read;
      EXPECT_LE(antenna.version.size(), 9u) << antenna.version;
      EXPECT_TRUE(!antenna.version.empty() && (antenna.version[0] == '2' || antenna.version[0] == '3'))
          << antenna.version;
      EXPECT_LE(antenna.serialNumber.size(), 20u) << antenna.serialNumber;
      EXPECT_LE(antenna.antennaType.size(), 20u) << antenna.antennaType;
      EXPECT_TRUE(antenna.antennaType.empty() || antenna.antennaType.back() != ' ') << antenna.antennaType;
      EXPECT_GE(antenna.antennaTypeLine, 2);
      EXPECT_TRUE(std::isfinite(antenna.heightM) && std::isfinite(antenna.eastM) && std::isfinite(antenna.northM))
          << antenna.heightM << " " << antenna.eastM << " " << antenna.northM;
    } catch (const app::RinexHeaderError& error) {
      ++refused;
      EXPECT_EQ(std::string(error.what()).rfind(path, 0), 0u) << "the message does not name the file: " << error.what();
    } catch (const std::exception& error) {
      ADD_FAILURE() << "not a RinexHeaderError: " << error.what();
    }
  }
  // Both answers must occur, or the edits miss what they are meant to test.
  if (!HasFailure()) {
    EXPECT_GT(read, kCasesPerFixture / 10);
    EXPECT_GT(refused, kCasesPerFixture / 10);
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedRinexHeader, testing::Values("rinex2.obs", "rinex3.obs"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           std::string name = param.param;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

}  // namespace
}  // namespace programtest
