// Nothing the program reads can block it or make it read without end: a
// FIFO in each place where the program or the component opens a file is
// refused with a clear message (a FIFO with no writer blocks an ordinary
// open forever), and a file without line ends is refused after a bounded
// read. A hang is caught by the runner's kill after kRunLimitSeconds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "tests/program/ProgramRunner.h"
#include "tests/support/Fifo.h"
#include "tests/support/ScratchDirectory.h"

namespace programtest {
namespace {

using testsupport::MakeFifo;

void ExpectRefusedWithoutHanging(const ProgramRun& run, int status, const std::string& errPattern) {
  ASSERT_FALSE(run.timedOut) << "the program blocked";
  EXPECT_EQ(run.status, status) << run.err;
  EXPECT_TRUE(std::regex_search(run.err, std::regex(errPattern))) << "stderr:\n" << run.err;
}

TEST(NonBlockingRead, RinexFifoIsRefused) {
  const testsupport::ScratchDirectory scratch;
  if (!testsupport::kHasFifos) GTEST_SKIP() << testsupport::kNoFifos;
  const auto fifo = MakeFifo(scratch.Path() / "header.obs");
  ExpectRefusedWithoutHanging(RunAntfac({"--db", FixturePath("db").string(), "rinex", fifo.string()}),
                              1, "header\\.obs: cannot be opened for reading \\(not a regular file\\)");
}

// A sparse file of 1 GiB of zero bytes has no line end: the reader stops at
// the line-length bound instead of reading it whole.
TEST(NonBlockingRead, RinexFileWithoutLineEndsIsRefusedAfterABoundedRead) {
  const testsupport::ScratchDirectory scratch;
  const auto sparse = scratch.Path() / "zeros.obs";
  scratch.Write("zeros.obs", "");
  std::filesystem::resize_file(sparse, std::uintmax_t{1} << 30);
  ExpectRefusedWithoutHanging(RunAntfac({"--db", FixturePath("db").string(), "rinex", sparse.string()}),
                              1, "zeros\\.obs:1: the line is longer than 4096 bytes");
}

// A FIFO in each place where the database library or the component opens a
// file; each command returns, and says what the FIFO is where it reports.
struct FifoPlace {
  const char* label;
  // Fills the scratch directory `root`: a database folder db/ and the
  // FIFO; returns the database argument.
  std::string (*make)(const std::filesystem::path& root);
  const char* checkDbPattern;  // what check-db of the database says
};
void PrintTo(const FifoPlace& place, std::ostream* out) { *out << place.label; }

std::filesystem::path DatabaseFolder(const std::filesystem::path& root) {
  const std::filesystem::path db = root / "db";
  std::filesystem::create_directory(db);
  std::filesystem::copy_file(FixturePath("db") / "alpha.pcv", db / "alpha.pcv");
  return db;
}

const FifoPlace kFifoPlaces[] = {
    {"FolderTable",
     [](const std::filesystem::path& root) {
       const auto db = DatabaseFolder(root);
       MakeFifo(db / "pipe.pcv");
       return db.string();
     },
     // The folder scan reads only regular files, and names the rest.
     "pipe\\.pcv: warning: not a regular file \\(a FIFO, device or socket\\); not read\n"},
    {"Catalogue",
     [](const std::filesystem::path& root) {
       const auto db = DatabaseFolder(root);
       MakeFifo(db / "antennas.toml");
       return db.string();
     },
     "antennas\\.toml: error: not a regular file, not a catalogue"},
    {"CatalogueTable",
     [](const std::filesystem::path& root) {
       const auto db = DatabaseFolder(root);
       MakeFifo(db / "pipe.pcv");
       std::ofstream(db / "antennas.toml") << "[[table]]\nfile = \"pipe.pcv\"\nname = \"PIPE\"\n"
                                              "[[table]]\nfile = \"alpha.pcv\"\nname = \"ALPHA\"\n";
       return db.string();
     },
     "pipe\\.pcv: error: not a regular file"},
    {"DatabasePath",
     [](const std::filesystem::path& root) { return MakeFifo(root / "table.atx").string(); },
     "table\\.atx: error: not a directory or a regular file"},
};

class FifoInTheDatabase : public testing::TestWithParam<FifoPlace> {};

TEST_P(FifoInTheDatabase, EveryCommandReturns) {
  if (!testsupport::kHasFifos) GTEST_SKIP() << testsupport::kNoFifos;
  const testsupport::ScratchDirectory scratch;
  const std::string db = GetParam().make(scratch.Path());
  const bool opens = std::string(GetParam().label) != "DatabasePath";
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"tables"}, {"list"}, {"show", "CHOKE_RING      SCIS"}}) {
    std::vector<std::string> arguments = {"--db", db};
    arguments.insert(arguments.end(), command.begin(), command.end());
    const ProgramRun run = RunAntfac(arguments, scratch.Path());
    SCOPED_TRACE(command.front());
    ASSERT_FALSE(run.timedOut) << "the program blocked";
    EXPECT_EQ(run.status, opens ? 0 : 3) << run.err;
  }
  const ProgramRun check = RunAntfac({"check-db", db}, scratch.Path());
  ASSERT_FALSE(check.timedOut) << "check-db blocked";
  EXPECT_TRUE(std::regex_search(check.out, std::regex(GetParam().checkDbPattern))) << check.out;
}

INSTANTIATE_TEST_SUITE_P(Places, FifoInTheDatabase, testing::ValuesIn(kFifoPlaces),
                         [](const testing::TestParamInfo<FifoPlace>& place) {
                           return std::string(place.param.label);
                         });

// "AntFac.ini" as a FIFO in the working directory, and beside the program:
// a FIFO is no fallback file, so a --db that does not open fails at once.
TEST(NonBlockingRead, FallbackFileFifoInTheWorkingDirectoryIsNoFile) {
  if (!testsupport::kHasFifos) GTEST_SKIP() << testsupport::kNoFifos;
  const testsupport::ScratchDirectory scratch;
  MakeFifo(scratch.Path() / "AntFac.ini");
  ExpectRefusedWithoutHanging(RunAntfac({"--db", "/no/such/db", "tables"}, scratch.Path()), 3, ".");
}

TEST(NonBlockingRead, FallbackFileFifoBesideTheProgramIsNoFile) {
  if (!testsupport::kHasFifos) GTEST_SKIP() << testsupport::kNoFifos;
  const std::filesystem::path fifo = AntfacPath().parent_path() / "AntFac.ini";
  ASSERT_FALSE(std::filesystem::exists(fifo)) << "a file is in the way: " << fifo;
  MakeFifo(fifo);
  const testsupport::ScratchDirectory scratch;
  const ProgramRun run = RunAntfac({"--db", "/no/such/db", "tables"}, scratch.Path());
  std::filesystem::remove(fifo);
  ExpectRefusedWithoutHanging(run, 3, ".");
}

}  // namespace
}  // namespace programtest
