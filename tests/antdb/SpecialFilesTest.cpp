// What a database folder holds that is no file to read: a FIFO, a directory
// or an over-large file where a catalogue or table is expected. Each is
// reported with what it is, without being read (a FIFO would block an open
// forever) and without blocking, and the rest of the database stays usable.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "AntdbTestSupport.h"
#include "antdb/TableInfo.h"
#include "tests/support/Fifo.h"
#include "tests/support/ScratchDirectory.h"

namespace antdb_test {
namespace {

namespace fs = std::filesystem;

void MakeFifo(const fs::path& path) { testsupport::MakeFifo(path); }

// True when some diagnostic of `report` is about `file` and contains `text`.
bool Reports(const antdb::CheckReport& report, const fs::path& file, const std::string& text) {
  return std::any_of(report.diagnostics.begin(), report.diagnostics.end(), [&](const antdb::Diagnostic& d) {
    return d.file == file.string() && d.message.find(text) != std::string::npos;
  });
}

// The process's peak resident memory in KiB (VmHWM); -1 where the system
// does not say.
long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Opens `dir` (which must open, with the one good table) and checks that the
// open's peak memory stayed far below an over-large file's size. Where the
// peak cannot be read (no /proc, as under Windows) only the open is checked.
void ExpectOpensWithoutReadingTheOverLargeFile(const fs::path& dir, const char* failure) {
  ResetPeakResident();
  const long before = PeakResidentKiB();
  ASSERT_EQ(PcvOpen(dir.string().c_str()), 0);
  const long grown = PeakResidentKiB() - before;
  EXPECT_EQ(antdb::TableCount(), 1);
  if (before >= 0) {
    EXPECT_LT(grown, 64L * 1024) << failure;
  }
}

// A catalogue that is a FIFO or a directory is no catalogue; the tables
// beside it still open.
struct CatalogueCase {
  const char* label;
  void (*make)(const fs::path&);
  const char* what;
};
void PrintTo(const CatalogueCase& c, std::ostream* out) { *out << c.label; }

class CatalogueThatIsNoFile : public testing::TestWithParam<CatalogueCase> {};

TEST_P(CatalogueThatIsNoFile, IsReportedAndTheTablesOpen) {
  if (std::string(GetParam().label) == "Fifo" && !testsupport::kHasFifos) GTEST_SKIP() << testsupport::kNoFifos;
  const testsupport::ScratchDirectory dir;
  dir.Write("variants.pcv", ReadFile(Fixture("variants.pcv")));
  const fs::path catalogue = dir.Path() / "antennas.toml";
  GetParam().make(catalogue);
  ASSERT_EQ(PcvOpen(dir.Path().string().c_str()), 0);
  EXPECT_EQ(antdb::TableCount(), 1);
  const antdb::CheckReport report = antdb::CheckDatabase(dir.Path().string().c_str());
  EXPECT_TRUE(report.opens);
  EXPECT_TRUE(Reports(report, catalogue, std::string(GetParam().what) + ", not a catalogue"))
      << Describe(report.diagnostics);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CatalogueThatIsNoFile,
    testing::Values(CatalogueCase{"Fifo", [](const fs::path& p) { MakeFifo(p); }, "not a regular file"},
                    CatalogueCase{"Directory", [](const fs::path& p) { fs::create_directory(p); }, "a directory"}),
    [](const testing::TestParamInfo<CatalogueCase>& kind) { return std::string(kind.param.label); });

// A table that the catalogue names is opened only if it is a regular file.
TEST(CatalogueTableThatIsNoFile, IsReportedAndTheOtherTablesOpen) {
  if (!testsupport::kHasFifos) GTEST_SKIP() << testsupport::kNoFifos;
  const testsupport::ScratchDirectory dir;
  dir.Write("good.pcv", ReadFile(Fixture("variants.pcv")));
  MakeFifo(dir.Path() / "pipe.pcv");
  fs::create_directory(dir.Path() / "folder.atx");
  dir.Write("antennas.toml", "[[table]]\nfile = \"pipe.pcv\"\nname = \"PIPE\"\n"
                             "[[table]]\nfile = \"folder.atx\"\nname = \"FOLDER\"\n"
                             "[[table]]\nfile = \"good.pcv\"\nname = \"GOOD\"\n");
  ASSERT_EQ(PcvOpen(dir.Path().string().c_str()), 0);
  EXPECT_EQ(antdb::TableCount(), 1);
  const antdb::CheckReport report = antdb::CheckDatabase(dir.Path().string().c_str());
  EXPECT_TRUE(Reports(report, dir.Path() / "pipe.pcv", "not a regular file")) << Describe(report.diagnostics);
  EXPECT_TRUE(Reports(report, dir.Path() / "folder.atx", "a directory, not a file")) << Describe(report.diagnostics);
}

TEST(DatabasePathThatIsNoFile, FifoIsRefusedWithWhatItIs) {
  if (!testsupport::kHasFifos) GTEST_SKIP() << testsupport::kNoFifos;
  const testsupport::ScratchDirectory dir;
  const fs::path fifo = dir.Path() / "table.atx";
  MakeFifo(fifo);
  EXPECT_NE(PcvOpen(fifo.string().c_str()), 0);
  const antdb::CheckReport report = antdb::CheckDatabase(fifo.string().c_str());
  EXPECT_FALSE(report.opens);
  EXPECT_TRUE(Reports(report, fifo, "not a directory or a regular file")) << Describe(report.diagnostics);
}

// A table over the size limit is refused by its size: its bytes are never
// read (the process's peak memory does not grow by the file's size).
TEST(OversizedTable, IsRefusedByItsSizeWithoutBeingRead) {
  const testsupport::ScratchDirectory dir;
  dir.Write("variants.pcv", ReadFile(Fixture("variants.pcv")));
  const fs::path big = dir.Write("huge.atx", "");
  fs::resize_file(big, std::uintmax_t{600} << 20);  // sparse: no disk used
  ExpectOpensWithoutReadingTheOverLargeFile(dir.Path(), "the open read the over-large file into memory");
  EXPECT_TRUE(Reports(antdb::CheckDatabase(dir.Path().string().c_str()), big, "larger than 512 MiB"));
}

// A small gzip file that expands beyond the limit (here about 500 KiB that
// expand to 513 MiB) is refused as it is counted, before its content is
// kept: the open's peak memory does not grow by its decompressed size.
TEST(OversizedTable, GzipThatExpandsBeyondTheLimitIsRefusedNotRead) {
  const testsupport::ScratchDirectory dir;
  dir.Write("variants.pcv", ReadFile(Fixture("variants.pcv")));
  const fs::path bomb = dir.Write("bomb.atx.gz", GzipRepeated(' ', std::size_t{513} << 20));
  ASSERT_LT(fs::file_size(bomb), std::uintmax_t{1} << 20);
  ExpectOpensWithoutReadingTheOverLargeFile(dir.Path(), "the open kept the decompressed content");
  const antdb::CheckReport report = antdb::CheckDatabase(dir.Path().string().c_str());
  EXPECT_TRUE(Reports(report, bomb, "gzip file: it expands to more than 512 MiB when decompressed; not read"))
      << Describe(report.diagnostics);
}

// The process's resident memory now in KiB (VmRSS); -1 where the system
// does not say.
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// Two gzip tables that each expand to 320 MiB (a table, then blank lines):
// together they pass the 512 MiB that one database's decompressed tables may
// take, so the second is refused; and of the first only the value lines
// that its grids are read from are held once it is open.
TEST(OversizedTable, GzipTablesShareOneLimitAndKeepOnlyTheirValueLines) {
  const testsupport::ScratchDirectory dir;
  const std::string line = std::string(79, ' ') + "\n";
  // 320 pieces of 13,107 lines of 80 bytes (1 MiB a piece).
  const std::string padded = Gzip(ReadFile(Fixture("variants.pcv"))) + GzipLines(line, std::size_t{13107} * 320);
  const fs::path first = dir.Write("a.pcv.gz", padded);
  const fs::path second = dir.Write("b.pcv.gz", padded);
  const long before = ResidentKiB();
  ASSERT_EQ(PcvOpen(dir.Path().string().c_str()), 0);
  const long held = ResidentKiB() - before;
  EXPECT_EQ(antdb::TableCount(), 1);
  EXPECT_TRUE(HasDiagnostic(antdb::OpenDiagnostics(), second.string(), 0,
                            "what is left of the 512 MiB that the database's decompressed tables may take together"))
      << Describe(antdb::OpenDiagnostics());
  if (before >= 0) {
    EXPECT_LT(held, 64L * 1024) << "the open kept the decompressed text";
  }
  // The grids still come from the value lines kept.
  const auto record = Find(nullptr, "TSTNGS2         NONE");
  ASSERT_TRUE(record) << first;
  EXPECT_EQ(PcvCheckVariation(&*record), 0);
  PhaseGridRecord grid{};
  EXPECT_EQ(PcvGetVariationGrid(&*record, &grid), 0);
}

}  // namespace
}  // namespace antdb_test
