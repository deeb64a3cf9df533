// antfac --version: the program's version and its database library's, both
// the project's version, exit status 0, wherever the option stands and
// without starting the component (so a database that does not open does not
// matter).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/program/ProgramRunner.h"

namespace programtest {
namespace {

struct VersionCase {
  const char* name;
  std::vector<std::string> arguments;
};

std::ostream& operator<<(std::ostream& out, const VersionCase& c) { return out << c.name; }

const VersionCase kCases[] = {
    {"alone", {"--version"}},
    {"database_that_does_not_open", {"--db", "/no/such/database", "--version"}},
    {"after_a_command", {"list", "--version"}},
    {"before_a_command", {"--version", "show"}},
};

class VersionTest : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionTest, NamesTheProgramsAndTheLibrarysVersion) {
  const ProgramRun run = RunAntfac(GetParam().arguments);
  EXPECT_EQ(run.status, 0) << "stderr: " << run.err;
  EXPECT_EQ(run.out, std::string("antfac ") + ANTFAC_PROJECT_VERSION + "\nlibpcvlib " +
                         ANTFAC_PROJECT_VERSION + "\n");
  EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Placements, VersionTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<VersionCase>& testParam) {
                           return std::string(testParam.param.name);
                         });

}  // namespace
}  // namespace programtest
