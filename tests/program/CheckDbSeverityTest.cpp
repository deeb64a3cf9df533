// check-db tells errors from warnings: each line says which, the exit status
// is 0 without an error and 1 with one, and --strict counts warnings as
// errors. The stock files users cannot mend (Debian's ngs_abs.pcv with its
// radome note, a robot calibration with only NOAZI rows) pass without it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/program/ProgramRunner.h"
#include "tests/support/ScratchDirectory.h"

namespace programtest {
namespace {

using nlohmann::json;

// A database folder with a table and a file it does not read.
std::string FolderWithAnUnreadFile(const std::filesystem::path& root) {
  // copy_file fails if the target exists, so root must not hold an alpha.pcv yet. The temporary
  // stream below closes at the end of its statement, so notes.txt is complete before the program
  // looks at the folder.
  std::filesystem::copy_file(FixturePath("db") / "alpha.pcv", root / "alpha.pcv");
  std::ofstream(root / "notes.txt") << "where the tables come from\n";
  return root.string();
}

// One run of check-db and what it must give. The database is a function, not a path, because some
// folders have to be built in a scratch directory that exists only while the test runs; the fixed
// databases ignore the argument.
struct SeverityCase {
  const char* label;
  std::string (*database)(const std::filesystem::path& scratch);
  bool strict;
  int status;
  const char* outPattern;
  const char* errPattern;
};
// GoogleTest finds this through the namespace of SeverityCase and prints the label in failures
// instead of the raw bytes of the struct.
void PrintTo(const SeverityCase& c, std::ostream* out) { *out << c.label; }

std::string CleanDb(const std::filesystem::path&) { return FixturePath("db").string(); }
std::string BrokenDb(const std::filesystem::path&) { return FixturePath("broken").string(); }
std::string RobotFile(const std::filesystem::path&) { return std::string(ANTFAC_ANTDB_FIXTURES) + "/robot.atx"; }
// Not a fixture: the cases that use it need this file installed on the machine that runs the
// tests.
std::string DebianNgsFile(const std::filesystem::path&) { return "/usr/share/rtklib/ngs_abs.pcv"; }

// The rows come in pairs, the same database without and with --strict. A database with warnings
// only goes from status 0 to 1, while a clean one stays at 0 and a broken one at 1.
const SeverityCase kCases[] = {
    {"Clean", CleanDb, false, 0, "db: clean\n$", "^$"},
    {"CleanStrict", CleanDb, true, 0, "db: clean\n$", "^$"},
    {"WarningOnly", FolderWithAnUnreadFile, false, 0,
     "notes\\.txt: warning: not a table [^\n]*; not read\n[^\n]*: 1 warning\\(s\\), no error\n$", "^$"},
    {"WarningOnlyStrict", FolderWithAnUnreadFile, true, 1, "notes\\.txt: warning: ",
     "1 problem\\(s\\) \\(--strict: warnings count\\)"},
    {"Error", BrokenDb, false, 1, "bad\\.pcv:[0-9]+: error: ", "[1-9][0-9]* error\\(s\\)"},
    {"ErrorStrict", BrokenDb, true, 1, "bad\\.pcv:[0-9]+: error: ", "--strict"},
    {"RobotCalibration", RobotFile, false, 0,
     "robot\\.atx:13: warning: G01, G02: only the NOAZI row although DAZI is above 0[^\n]*\n", "^$"},
    {"RobotCalibrationStrict", RobotFile, true, 1, "warning: ", "--strict"},
    {"DebianNgsFile", DebianNgsFile, false, 0, "ngs_abs\\.pcv:[0-9]+: warning: column 21 is not blank", "^$"},
    {"DebianNgsFileStrict", DebianNgsFile, true, 1, "warning: column 21", "--strict"},
};

class CheckDbSeverity : public testing::TestWithParam<SeverityCase> {};

TEST_P(CheckDbSeverity, ExitsByErrorsOrWithStrictByWarningsToo) {
  const SeverityCase& c = GetParam();
  const testsupport::ScratchDirectory scratch;
  // The scratch directory is declared first, so that a folder built in it is still there when the
  // program runs.
  std::vector<std::string> arguments = {"check-db", c.database(scratch.Path())};
  if (c.strict) arguments.push_back("--strict");
  const ProgramRun run = RunAntfac(arguments);
  EXPECT_EQ(run.status, c.status) << run.out << run.err;
  EXPECT_TRUE(std::regex_search(run.out, std::regex(c.outPattern))) << run.out << "\ndoes not match " << c.outPattern;
  EXPECT_TRUE(std::regex_search(run.err, std::regex(c.errPattern))) << run.err << "\ndoes not match " << c.errPattern;
}

INSTANTIATE_TEST_SUITE_P(Databases, CheckDbSeverity, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SeverityCase>& c) { return std::string(c.param.label); });

TEST(CheckDbSeverityJson, EveryProblemHasItsSeverityAndTheCountsDecide) {
  const testsupport::ScratchDirectory scratch;
  const std::string db = FolderWithAnUnreadFile(scratch.Path());
  // Adds an error beside the warning about notes.txt, so both severities appear in one report.
  std::ofstream(scratch.Path() / "bad.pcv") << "TSTBAD          NONE                                 NGS\n   1.0\n";
  for (const bool strict : {false, true}) {
    std::vector<std::string> arguments = {"--json", "check-db", db};
    if (strict) arguments.push_back("--strict");
    const ProgramRun run = RunAntfac(arguments);
    EXPECT_EQ(run.status, 1) << run.err;
    // With exceptions off, bad JSON gives a discarded value, which is no object, so the next
    // assertion fails and prints the output.
    const json report = json::parse(run.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << run.out;
    EXPECT_EQ(report["opens"], true);
    EXPECT_EQ(report["strict"], strict);
    EXPECT_EQ(report["passed"], false);
    int errors = 0;
    int warnings = 0;
    for (const json& problem : report["problems"]) {
      const std::string severity = problem["severity"].get<std::string>();
      ASSERT_TRUE(severity == "error" || severity == "warning") << problem;
      // The conditional yields the counter itself, not a copy, so the increment reaches errors or
      // warnings.
      ++(severity == "error" ? errors : warnings);
      const bool aboutNotes = problem["file"].get<std::string>().find("notes.txt") != std::string::npos;
      // Holds in both passes of the loop: --strict changes what counts against the exit status,
      // not the severity a problem is labelled with.
      EXPECT_EQ(severity, aboutNotes ? "warning" : "error") << problem;
    }
    EXPECT_EQ(report["errors"], errors);
    EXPECT_EQ(report["warnings"], warnings);
    // One bad table may give several errors, so only a lower bound is asked, whereas the unread
    // file gives exactly one warning.
    EXPECT_GE(errors, 1);
    EXPECT_EQ(warnings, 1);
  }
  // The same folder now has its warning alone, which separates two fields: it passed, but it is
  // not clean.
  std::filesystem::remove(scratch.Path() / "bad.pcv");
  const ProgramRun passed = RunAntfac({"--json", "check-db", db});
  EXPECT_EQ(passed.status, 0) << passed.err;
  const json report = json::parse(passed.out, nullptr, false);
  EXPECT_EQ(report["passed"], true);
  EXPECT_EQ(report["clean"], false);
  EXPECT_EQ(report["errors"], 0);
  EXPECT_EQ(report["warnings"], 1);
}

}  // namespace
}  // namespace programtest
