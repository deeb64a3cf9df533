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

// A catalogue, which is read whole, over the size limit is refused by its
// size: its bytes are never read (the process's peak memory does not grow by
// the file's size), and the database, whose catalogue is unusable, is not
// opened.
TEST(OversizedCatalogue, IsRefusedByItsSizeWithoutBeingRead) {
  const testsupport::ScratchDirectory dir;
  dir.Write("variants.pcv", ReadFile(Fixture("variants.pcv")));
  const fs::path big = dir.Write("antennas.toml", "");
  fs::resize_file(big, std::uintmax_t{600} << 20);  // sparse: no disk used
  ResetPeakResident();
  const long before = PeakResidentKiB();
  EXPECT_NE(PcvOpen(dir.Path().string().c_str()), 0);
  if (before >= 0) {
    EXPECT_LT(PeakResidentKiB() - before, 64L * 1024) << "the open read the over-large catalogue into memory";
  }
  EXPECT_TRUE(Reports(antdb::CheckDatabase(dir.Path().string().c_str()), big, "larger than 512 MiB"));
}

// A plain table of any size opens: it is read through a bounded buffer and
// what it keeps depends on its antennas, not its size. Here the ANTEX
// fixture followed by 600 pieces of 1 MiB less 16 bytes of blank lines (written in pieces, so the
// test holds none of it), whose open neither refuses it nor grows the
// process's peak memory by its size, and whose grids still come from it.
TEST(LargePlainTable, OpensWithMemoryOfItsAntennasNotItsSize) {
  const testsupport::ScratchDirectory dir;
  const fs::path large = dir.Path() / "large.atx";
  {
    std::ofstream out(large, std::ios::binary);
    out << ReadFile(Fixture("receivers.atx"));
    const std::string piece = [] {
      std::string lines;
      for (int k = 0; k < 13107; ++k) lines += std::string(79, ' ') + "\n";  // 1 MiB
      return lines;
    }();
    for (int k = 0; k < 600; ++k) out << piece;
    ASSERT_TRUE(out.good());
  }
  ASSERT_GT(fs::file_size(large), std::uintmax_t{512} << 20);
  ExpectOpensWithoutReadingTheOverLargeFile(dir.Path(), "the open held the large table's text");
  EXPECT_TRUE(Describe(antdb::OpenDiagnostics()).find("larger than") == std::string::npos)
      << Describe(antdb::OpenDiagnostics());
  const auto record = Find(nullptr, "TSTAZI          TSTR");
  ASSERT_TRUE(record);
  PhaseGridRecord grid{};
  EXPECT_EQ(PcvGetVariationGrid(&*record, &grid), 0);
  EXPECT_EQ(grid.azimuthStep, 90);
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

// The catalogue's gzip-text-limit-mib sets what the gzip tables may expand
// to; a value that is no whole number of MiB in 1..65536 (2048 on a 32-bit
// build) is reported and the default of 512 MiB kept.
struct GzipLimitCase {
  const char* name;
  const char* setting;    // the catalogue line
  bool opens;             // whether the 2 MiB table opens
  const char* diagnostic;  // of the catalogue or the table; empty: none about gzip
};

void PrintTo(const GzipLimitCase& c, std::ostream* out) { *out << c.name; }

const GzipLimitCase kGzipLimitCases[] = {
    {"BelowTheTableRefusesIt", "gzip-text-limit-mib = 1", false, "it expands to more than 1 MiB"},
    {"AboveTheTableOpensIt", "gzip-text-limit-mib = 3", true, ""},
    {"ZeroKeepsTheDefault", "gzip-text-limit-mib = 0", true, "\"gzip-text-limit-mib\" = 0 is outside 1.."},
    {"TextKeepsTheDefault", "gzip-text-limit-mib = \"1\"", true, "\"gzip-text-limit-mib\" must be an integer"},
    {"BeyondTheLargestKeepsTheDefault", "gzip-text-limit-mib = 100000", true, "is outside 1.."},
};

class GzipTextLimit : public testing::TestWithParam<GzipLimitCase> {};

TEST_P(GzipTextLimit, IsTheCataloguesSetting) {
  const GzipLimitCase& c = GetParam();
  const testsupport::ScratchDirectory dir;
  const std::string blank = std::string(79, ' ') + "\n";
  dir.Write("antennas.toml", std::string(c.setting) + "\n");
  // The table, then 2 MiB of blank lines.
  dir.Write("table.pcv.gz", Gzip(ReadFile(Fixture("variants.pcv"))) + GzipLines(blank, std::size_t{26214}));
  // Its one table refused, the database has nothing to open.
  const antdb::CheckReport report = antdb::CheckDatabase(dir.Path().string().c_str());
  const std::vector<antdb::Diagnostic>& diagnostics = report.diagnostics;
  EXPECT_EQ(report.opens, c.opens) << Describe(diagnostics);
  const std::string expected = *c.diagnostic != '\0' ? c.diagnostic : "gzip";
  const bool reported = std::any_of(diagnostics.begin(), diagnostics.end(), [&](const antdb::Diagnostic& d) {
    return d.message.find(expected) != std::string::npos;
  });
  EXPECT_EQ(reported, *c.diagnostic != '\0') << Describe(diagnostics);
}

INSTANTIATE_TEST_SUITE_P(Settings, GzipTextLimit, testing::ValuesIn(kGzipLimitCases),
                         [](const testing::TestParamInfo<GzipLimitCase>& param) {
                           return std::string(param.param.name);
                         });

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
