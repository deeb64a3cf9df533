// What the program does when its output cannot be written or its standard
// descriptors are closed, run through bash for the redirections: a write
// that standard output does not take is exit status 1 with the system's
// reason; plot --out leaves the old file whole when the new one cannot be
// written; a closed standard input reads as empty, never as a database file.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/program/ProgramRunner.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TestPlatform.h"

namespace programtest {
namespace {

struct FailureCase {
  const char* name;
  // A bash script run in a scratch directory: "$A" is the program, "$DB" the
  // fixture database.
  const char* script;
  int status;
  const char* outPattern;  // ECMAScript regex searched in the script's standard output
  const char* errPattern;  // ... and in its standard error
};

std::ostream& operator<<(std::ostream& out, const FailureCase& c) { return out << c.name; }

const FailureCase kCases[] = {
    {"list_into_full_device", R"("$A" --db "$DB" list > /dev/full)", 1, "^$",
     "^antfac: cannot write standard output: No space left on device; what was printed is incomplete\n$"},
    {"list_into_closed_output", R"("$A" --db "$DB" list >&-)", 1, "^$",
     "^antfac: cannot write standard output: Bad file descriptor"},
    {"json_grid_into_full_device", R"("$A" --json --db "$DB" pcc "TESTANT1        NONE" --grid --step 1 > /dev/full)", 1,
     "^$", "cannot write standard output: No space left on device"},
    // The batch stops at the failed write instead of reading on.
    {"batch_into_full_device",
     R"(yes "45 0" | head -n 200000 | "$A" --db "$DB" pcc "TESTANT1        NONE" --input - > /dev/full)", 1, "^$",
     "^antfac: cannot write standard output: No space left on device"},
    {"error_document_into_full_device", R"("$A" --json --db "$DB" show NOTHING > /dev/full)", 1, "^$",
     "^antfac: no antenna \"NOTHING\" found[^\n]*\nantfac: cannot write standard output"},
    // Closed standard input: no directions, and nothing read from elsewhere.
    {"batch_with_closed_input", R"("$A" --db "$DB" pcc "TESTANT1        NONE" --input - <&-)", 0, "^$", "^$"},
    {"closed_error_output_keeps_the_result", R"("$A" --db "$DB" show CR-SCIS 2>&-)", 0, "^name: CHOKE_RING", "^$"},
    {"plot_replaces_the_file", R"(echo old > p.svg; "$A" --db "$DB" plot CR-SCIS --out p.svg && head -c 5 p.svg && ls)", 0,
     "^wrote p\\.svg: [^\n]*\n<\\?xmlp\\.svg\n$", "^$"},
    // The file size limit stops the write half-way, as a full disk does.
    {"plot_that_cannot_be_written_keeps_the_old_file",
     R"(echo old > p.svg; trap '' XFSZ; ulimit -f 1; "$A" --db "$DB" plot CR-SCIS --out p.svg; s=$?; cat p.svg; ls; exit $s)",
     1, "^old\np\\.svg\n$", "^antfac: cannot write p\\.svg \\(File too large\\); the file is left as it was\n$"},
    {"plot_over_a_directory", R"(mkdir d.svg; "$A" --db "$DB" plot CR-SCIS --out d.svg; s=$?; ls; exit $s)", 1,
     "^d\\.svg\n$", "^antfac: cannot write d\\.svg \\(Is a directory\\)"},
    {"plot_into_a_missing_directory", R"("$A" --db "$DB" plot CR-SCIS --out no/p.svg)", 1, "^$",
     "^antfac: cannot write no/p\\.svg: a new file cannot be created beside it \\(No such file or directory\\)"},
};

class OutputFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(OutputFailureTest, IsReportedAndLeavesNoHalfFile) {
  if (testsupport::kOnWindows) GTEST_SKIP() << "bash redirections and /dev/full are POSIX";
  const testsupport::ScratchDirectory scratch;
  const ProgramRun run = RunExecutable(
      "/bin/bash", {"-c", std::string("A=$0 DB=$1; ") + GetParam().script, AntfacPath().string(), FixturePath("db").string()},
      scratch.Path());
  EXPECT_EQ(run.status, GetParam().status) << "stderr: " << run.err;
  EXPECT_TRUE(std::regex_search(run.out, std::regex(GetParam().outPattern)))
      << "stdout:\n" << run.out << "\ndoes not match: " << GetParam().outPattern;
  EXPECT_TRUE(std::regex_search(run.err, std::regex(GetParam().errPattern)))
      << "stderr:\n" << run.err << "\ndoes not match: " << GetParam().errPattern;
}

INSTANTIATE_TEST_SUITE_P(Failures, OutputFailureTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FailureCase>& testParam) {
                           return std::string(testParam.param.name);
                         });

}  // namespace
}  // namespace programtest
