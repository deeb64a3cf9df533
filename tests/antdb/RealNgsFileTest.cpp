// The real NGS file that Debian's rtklib package ships: every receiver
// antenna is enumerable, and its offsets and 19 values of both frequencies
// are the file's, read here independently by fixed columns.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "AntdbTestSupport.h"

namespace antdb_test {
namespace {

struct NgsEntry {
  int line = 0;
  float offsets[2][3];
  float values[2][19];  // file order: elevation 90 down to 0
};

std::string Trimmed(const std::string& text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// Field k of `width` columns from column 1, as a float.
float FieldOf(const std::string& line, int k, int width) {
  const std::string field = line.size() > static_cast<size_t>(k * width) ? line.substr(static_cast<size_t>(k * width), static_cast<size_t>(width)) : "";
  return static_cast<float>(std::strtod(field.c_str(), nullptr));
}

std::map<std::string, NgsEntry> ReadNgs(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::map<std::string, NgsEntry> entries;
  // Entries start after the 11-line header, seven lines each; blank lines
  // between them are passed over.
  for (size_t n = 11; n < lines.size();) {
    if (Trimmed(lines[n]).empty()) {
      ++n;
      continue;
    }
    const std::string& head = lines[n];
    std::string model = head.substr(0, 15);
    model = model.substr(0, model.find_last_not_of(' ') + 1);
    std::string radome = head.size() > 16 ? Trimmed(head.substr(16, 4)) : "";
    if (radome.empty()) radome = "NONE";
    std::string name = model + std::string(16 - model.size(), ' ') + radome;
    NgsEntry entry;
    entry.line = static_cast<int>(n) + 1;
    for (int f = 0; f < 2; ++f) {
      const std::string& offsets = lines[n + 1 + 3 * static_cast<size_t>(f)];
      const std::string& high = lines[n + 2 + 3 * static_cast<size_t>(f)];
      const std::string& low = lines[n + 3 + 3 * static_cast<size_t>(f)];
      for (int k = 0; k < 3; ++k) entry.offsets[f][k] = FieldOf(offsets, k, 10);
      for (int k = 0; k < 10; ++k) entry.values[f][k] = FieldOf(high, k, 6);
      for (int k = 0; k < 9; ++k) entry.values[f][10 + k] = FieldOf(low, k, 6);
    }
    EXPECT_TRUE(entries.emplace(name, entry).second) << "duplicate in the file: " << name;
    n += 7;
  }
  return entries;
}

TEST(RealNgsFile, EveryAntennaHasTheFilesOffsetsAndValues) {
  const std::string path = ANTDB_REAL_NGS_FILE;
  if (!std::ifstream(path)) GTEST_SKIP() << path << " is missing: install Debian's rtklib package";
  const std::map<std::string, NgsEntry> expected = ReadNgs(path);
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
    PhaseGridRecord grid{};
    ASSERT_EQ(PcvGetVariationGrid(&*record, &grid), 0) << name;
    ASSERT_EQ(grid.elevStart, 0);
    ASSERT_EQ(grid.elevEnd, 90);
    ASSERT_EQ(grid.elevStep, 5);
    ASSERT_NE(grid.hasSecondGrid, 0) << name;
    // Both readers turn the same decimal text into the nearest float.
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(grid.offset1[k], entry.offsets[0][k]) << name << " L1 offset " << k;
      EXPECT_EQ(grid.offset2[k], entry.offsets[1][k]) << name << " L2 offset " << k;
    }
    for (int i = 0; i < 19; ++i) {
      EXPECT_EQ(grid.grid1[i], entry.values[0][18 - i]) << name << " L1 at elevation " << 5 * i;
      EXPECT_EQ(grid.grid2[i], entry.values[1][18 - i]) << name << " L2 at elevation " << 5 * i;
    }
  }
}

}  // namespace
}  // namespace antdb_test
