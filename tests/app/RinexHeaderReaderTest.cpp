// The RINEX header reader called directly on bytes in memory (the fuzzer's
// entry): gzip and Compact RINEX are decoded as they are from a file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "host/app/RinexHeader.h"
#include "tests/support/GzipText.h"

namespace apptest {
namespace {

std::string ProgramFixture(const std::string& name) {
  std::ifstream in(std::string(ANTFAC_PROGRAM_FIXTURES) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The two lines that open a Compact RINEX 1.0 file.
const char kCrinexLines[] =
    "1.0                 COMPACT RINEX FORMAT                    CRINEX VERS   / TYPE\n"
    "RNX2CRX ver.4.1.0                       23-Dec-26 12:00     CRINEX PROG / DATE\n";

TEST(RinexHeaderReaderTest, BytesInMemoryAreDecodedToo) {
  const std::string header = ProgramFixture("rinex2.obs");
  ASSERT_FALSE(header.empty());
  const app::RinexAntenna antenna =
      app::ParseRinexAntenna(testsupport::GzipText(kCrinexLines + header), "memory");
  EXPECT_TRUE(antenna.gzip);
  EXPECT_EQ(antenna.crinexVersion, "1.0");
  EXPECT_EQ(antenna.antennaType, "TESTANT1        NONE");
  EXPECT_EQ(antenna.antennaTypeLine, 8);
  EXPECT_DOUBLE_EQ(antenna.heightM, 1.2345);
}

TEST(RinexHeaderReaderTest, ATruncatedHeaderSaysSo) {
  const std::string header = ProgramFixture("rinex2.obs");
  const std::string cut = header.substr(0, header.find("END OF HEADER"));
  try {
    app::ParseRinexAntenna(cut.substr(0, cut.rfind('\n') + 1), "memory");
    FAIL() << "a header without its end was read";
  } catch (const app::RinexHeaderError& error) {
    EXPECT_NE(std::string(error.what()).find("memory: no \"END OF HEADER\" record: the header is truncated"),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace apptest
