// A database that opens in part: every command but check-db says what it
// could not use on standard error, one line per cause naming check-db, and
// answers from what it could read.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/program/ProgramRunner.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TestPlatform.h"

namespace programtest {
namespace {

namespace fs = std::filesystem;

struct OpenCase {
  const char* name;
  // Makes the database in `folder` from a copy of the fixture database.
  void (*damage)(const fs::path& folder);
  bool needsLinks;          // symbolic links: not made on Windows
  const char* errPattern;   // ECMAScript regex for the whole of standard error
  const char* served;       // a table that `tables` still lists
};

std::ostream& operator<<(std::ostream& out, const OpenCase& c) { return out << c.name; }

const char kCheckDb[] = "; `antfac check-db [^`]+` lists every problem\n";

const OpenCase kCases[] = {
    {"catalogue_is_a_dangling_link",
     [](const fs::path& folder) {
       fs::remove(folder / "antennas.toml");
       fs::create_symlink("nowhere.toml", folder / "antennas.toml");
     },
     true, "^antfac: warning: the database is open in part: [^\n]*antennas\\.toml: not a regular file, not a catalogue", "  alpha.pcv  "},
    {"catalogue_is_a_link_loop",
     [](const fs::path& folder) {
       fs::remove(folder / "antennas.toml");
       fs::create_symlink("antennas.toml", folder / "antennas.toml");
     },
     true, "^antfac: warning: the database is open in part: [^\n]*antennas\\.toml: not a regular file, not a catalogue", "  alpha.pcv  "},
    {"catalogue_table_dropped", [](const fs::path& folder) { fs::remove(folder / "beta.pcv"); }, false,
     "^antfac: warning: the database is open in part: [^\n]*beta\\.pcv: cannot open the file: No such file or "
     "directory[^\n]*\nantfac: warning: the database is open in part: 1 table, block or entry of 1 file dropped \\(the "
     "first [^\n]*antennas\\.toml:11: table file \"beta\\.pcv\" is missing or unusable; table skipped\\)", "  ALPHA  "},
};

class OpenProblemsTest : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenProblemsTest, EachCauseIsOneWarningAndTheRestIsServed) {
  if (GetParam().needsLinks && testsupport::kOnWindows) GTEST_SKIP() << "symbolic links need privileges on Windows";
  const testsupport::ScratchDirectory scratch;
  for (const fs::directory_entry& file : fs::directory_iterator(FixturePath("db"))) {
    fs::copy_file(file.path(), scratch.Path() / file.path().filename());
  }
  GetParam().damage(scratch.Path());
  const ProgramRun run = RunAntfac({"--db", scratch.Path().string(), "tables"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(GetParam().served), std::string::npos) << run.out;
  EXPECT_TRUE(std::regex_search(run.err, std::regex(GetParam().errPattern))) << run.err;
  // Every line is a warning that names check-db.
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = run.err.find('\n', at)) != std::string::npos; ++at) ++lines;
  EXPECT_GT(lines, 0u);
  EXPECT_TRUE(std::regex_search(run.err, std::regex(std::string("^(antfac: warning: [^\n]*") + kCheckDb + ")+$")))
      << run.err;
}

INSTANTIATE_TEST_SUITE_P(Causes, OpenProblemsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<OpenCase>& testParam) {
                           return std::string(testParam.param.name);
                         });

// More tables than the process may hold open (the limit 40, 100 tables):
// the library keeps a bounded number of descriptors and gives the least
// recently read up, so every table opens and its grids are read. Run
// through bash for the limit.
TEST(OpenProblemsTest, MoreTablesThanDescriptorsAllOpen) {
  if (testsupport::kOnWindows) GTEST_SKIP() << "ulimit is a POSIX shell's";
#if defined(__SANITIZE_ADDRESS__)
  // At its limit the process has no descriptor left, and the sanitizers'
  // runtime takes a pipe to test whether memory can be read: its checks then
  // report objects that are sound.
  GTEST_SKIP() << "the sanitizers need descriptors of their own, which a process at its limit lacks";
#endif
  const testsupport::ScratchDirectory scratch;
  for (int i = 0; i < 100; ++i) {
    fs::copy_file(FixturePath("db") / "alpha.pcv", scratch.Path() / ("t" + std::to_string(100 + i) + ".pcv"));
  }
  const std::string limited = "ulimit -n 40; exec \"$0\" --db \"$1\" ";
  const ProgramRun tables = RunExecutable("/bin/bash", {"-c", limited + "tables", AntfacPath().string(), scratch.Path().string()});
  EXPECT_EQ(tables.status, 0) << tables.err;
  EXPECT_EQ(tables.err, "");
  EXPECT_NE(tables.out.find("  99  t199.pcv  "), std::string::npos) << tables.out;
  // The first table's file was given up during the open: read again now.
  const ProgramRun pcc = RunExecutable(
      "/bin/bash", {"-c", limited + "--table t100.pcv pcc \"TESTANT1        NONE\" --el 90 --az 0", AntfacPath().string(),
                    scratch.Path().string()});
  EXPECT_EQ(pcc.status, 0) << pcc.err;
  EXPECT_NE(pcc.out.find("G01 correction 0.100000 m"), std::string::npos) << pcc.out;
}

}  // namespace
}  // namespace programtest
