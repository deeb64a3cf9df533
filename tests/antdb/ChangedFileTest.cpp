// A table file that changes after the open: the library keeps the file open
// and reads a grid's values from it when the grid is first built. A file
// removed or replaced (a new file renamed over it) is still read as it was
// at the open; one truncated gives the grids it still holds, and every other
// fails cleanly, with a diagnostic. Lookups and the walk never depend on the
// file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AntdbTestSupport.h"
#include "antdb/Diagnostics.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TestPlatform.h"

namespace antdb_test {
namespace {

namespace fs = std::filesystem;

// What a grid request gives: the offsets and every value, or nothing.
struct Grid {
  bool built = false;
  std::vector<float> values;  // offsets of both frequencies, then both grids
};

Grid GridOf(const AntennaRecord& record) {
  Grid grid;
  PhaseGridRecord r{};
  if (PcvGetVariationGrid(&record, &r) != 0) return grid;
  grid.built = true;
  const int rows = (r.elevEnd - r.elevStart) / r.elevStep + 1;
  const int columns = r.azimuthStep > 0 ? 360 / r.azimuthStep + 1 : 1;
  grid.values.assign(r.offset1, r.offset1 + 3);
  grid.values.insert(grid.values.end(), r.offset2, r.offset2 + 3);
  grid.values.insert(grid.values.end(), r.grid1, r.grid1 + rows * columns);
  if (r.hasSecondGrid) grid.values.insert(grid.values.end(), r.grid2, r.grid2 + rows * columns);
  return grid;
}

// Every antenna's grid in the open database, by database name.
std::map<std::string, Grid> AllGrids() {
  std::map<std::string, Grid> grids;
  for (const AntennaRecord& record : Enumerate(nullptr)) grids[record.name] = GridOf(record);
  return grids;
}

std::vector<std::string> Names(const std::vector<AntennaRecord>& records) {
  std::vector<std::string> names;
  for (const AntennaRecord& record : records) names.emplace_back(record.name);
  return names;
}

struct ChangeCase {
  const char* name;
  const char* fixture;
  std::function<void(const fs::path&)> change;
  bool keepsEverything;  // every grid as at the open; else some fail
};

// Names the case, so that GoogleTest does not print the struct's bytes
// (its padding among them, which valgrind reports as uninitialised).
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class ChangedFile : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedFile, GridsAreThoseOfTheOpenOrFailCleanly) {
  const ChangeCase& c = GetParam();
  if (testsupport::kOnWindows && std::string(c.name).find("Replaced") != std::string::npos) {
    GTEST_SKIP() << "Windows lets no rename replace a file that a process holds open";
  }
  const std::string text = ReadFile(Fixture(c.fixture));
  // The grids of an untouched copy, built at once.
  testsupport::ScratchDirectory reference;
  ASSERT_EQ(PcvOpen(reference.Write(c.fixture, text).string().c_str()), 0);
  const std::map<std::string, Grid> expected = AllGrids();
  const std::vector<std::string> names = Names(Enumerate(nullptr));
  int builtBefore = 0;
  for (const auto& [name, grid] : expected) builtBefore += grid.built ? 1 : 0;
  ASSERT_GT(builtBefore, 1);

  testsupport::ScratchDirectory scratch;
  const fs::path file = scratch.Write(c.fixture, text);
  ASSERT_EQ(PcvOpen(file.string().c_str()), 0);
  c.change(file);

  EXPECT_EQ(Names(Enumerate(nullptr)), names);  // the walk needs no file
  const std::map<std::string, Grid> after = AllGrids();
  ASSERT_EQ(after.size(), expected.size());
  int failed = 0;
  for (const auto& [name, grid] : after) {
    const Grid& before = expected.at(name);
    ASSERT_TRUE(Find(nullptr, name)) << name;  // nor does a lookup
    if (grid.built) {
      EXPECT_TRUE(before.built) << name;
      EXPECT_EQ(grid.values, before.values) << name;  // never another file's values
    } else if (before.built) {
      ++failed;
    }
  }
  const bool reported = HasDiagnostic(antdb::OpenDiagnostics(), c.fixture, -1, "changed since the database was opened");
  if (c.keepsEverything) {
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(reported) << Describe(antdb::OpenDiagnostics());
  } else {
    EXPECT_GT(failed, 0);
    EXPECT_TRUE(reported) << Describe(antdb::OpenDiagnostics());
  }
}

void Remove(const fs::path& file) { fs::remove(file); }

// Another file renamed over it, as a download that replaces a table does.
void Replace(const fs::path& file) {
  const fs::path other = file.string() + ".new";
  std::ofstream(other, std::ios::binary) << "a different file\n";
  fs::rename(other, file);
}

void TruncateToHalf(const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }
void TruncateToNothing(const fs::path& file) { fs::resize_file(file, 0); }

INSTANTIATE_TEST_SUITE_P(
    Tables, ChangedFile,
    ::testing::Values(ChangeCase{"AntexRemoved", "receivers.atx", Remove, true},
                      ChangeCase{"AntexReplaced", "receivers.atx", Replace, true},
                      ChangeCase{"AntexTruncatedToHalf", "receivers.atx", TruncateToHalf, false},
                      ChangeCase{"AntexTruncatedToNothing", "receivers.atx", TruncateToNothing, false},
                      ChangeCase{"NgsRemoved", "variants.pcv", Remove, true},
                      ChangeCase{"NgsReplaced", "variants.pcv", Replace, true},
                      ChangeCase{"NgsTruncatedToHalf", "variants.pcv", TruncateToHalf, false},
                      ChangeCase{"NgsTruncatedToNothing", "variants.pcv", TruncateToNothing, false}),
    [](const ::testing::TestParamInfo<ChangeCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace antdb_test
