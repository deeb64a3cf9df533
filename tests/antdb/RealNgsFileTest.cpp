// The real NGS file that Debian's rtklib package ships: every receiver
// antenna is enumerable, and its description, offsets and 19 values of both
// frequencies are the file's, as testsupport's independent fixed-column reader reads them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "AntdbTestSupport.h"
#include "tests/support/NgsReferenceFile.h"

namespace antdb_test {
namespace {

using testsupport::NgsReferenceAntenna;

// The file's antennas by IGS name; a name given twice fails the test.
std::map<std::string, NgsReferenceAntenna> ReadNgs(const std::string& path) {
  std::map<std::string, NgsReferenceAntenna> entries;
  for (const NgsReferenceAntenna& antenna : testsupport::ReadNgsReferenceFile(path)) {
    EXPECT_TRUE(entries.emplace(antenna.name, antenna).second) << "duplicate in the file: " << antenna.name;
  }
  return entries;
}

TEST(RealNgsFile, EveryAntennaHasTheFilesOffsetsAndValues) {
  const std::string path = ANTDB_REAL_NGS_FILE;
  if (!std::ifstream(path)) GTEST_SKIP() << path << " is missing: install Debian's rtklib package";
  const std::map<std::string, NgsReferenceAntenna> expected = ReadNgs(path);
  ASSERT_GT(expected.size(), 200u);
  ASSERT_EQ(PcvOpen(path.c_str()), 0);

  const std::vector<AntennaRecord> listed = Enumerate("RINEX");
  ASSERT_EQ(listed.size(), expected.size() + 1);  // and Unknown Ext
  for (const AntennaRecord& record : listed) {
    if (record.number == 0) continue;
    EXPECT_EQ(expected.count(record.name), 1u) << record.name << " is not in the file";
  }
  for (const auto& [name, entry] : expected) {
    const auto record = Find("RINEX", name);
    ASSERT_TRUE(record) << name << " (line " << entry.line << ")";
    // A table-only antenna's remark is the file's description of it.
    char remark[kAttrRemarkSize];
    ASSERT_EQ(PcvGetAttribute(&*record, kAttrRemark, remark), entry.description.empty() ? -1 : 0) << name;
    if (!entry.description.empty()) {
      EXPECT_EQ(std::string(remark), entry.description) << name;
    }
    PhaseGridRecord grid{};
    ASSERT_EQ(PcvGetVariationGrid(&*record, &grid), 0) << name;
    ASSERT_EQ(grid.elevStart, 0);
    ASSERT_EQ(grid.elevEnd, 90);
    ASSERT_EQ(grid.elevStep, 5);
    ASSERT_NE(grid.hasSecondGrid, 0) << name;
    // Both readers turn the same decimal text into the nearest float.
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(grid.offset1[k], static_cast<float>(entry.l1.offsetMm[k])) << name << " L1 offset " << k;
      EXPECT_EQ(grid.offset2[k], static_cast<float>(entry.l2.offsetMm[k])) << name << " L2 offset " << k;
    }
    for (size_t i = 0; i < 19; ++i) {  // the file lists 90 down to 0 degrees
      EXPECT_EQ(grid.grid1[i], static_cast<float>(entry.l1.variationMm[18 - i]))
          << name << " L1 at elevation " << 5 * i;
      EXPECT_EQ(grid.grid2[i], static_cast<float>(entry.l2.variationMm[18 - i]))
          << name << " L2 at elevation " << 5 * i;
    }
  }
}

}  // namespace
}  // namespace antdb_test
