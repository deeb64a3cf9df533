// The rinex command on headers made by small edits of the good RINEX 2
// fixture: one case per malformed or unusual header, each with the exit
// status and the message or output it must give.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <regex>

#include "tests/program/ProgramRunner.h"
#include "tests/support/ScratchDirectory.h"

namespace programtest {
namespace {

// A table drives one parameterised test: each case's edit function takes the good header and
// returns a damaged or unusual one, which is written to a scratch file and given to the program.
// The exit status and both output streams are then matched against the case. The edits find their
// place by text and not by position, so they depend on the fixture's exact wording and spacing.
std::string GoodHeader() {
  std::ifstream in(FixturePath("rinex2.obs"), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Editing helpers: each returns the edited header.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // Only the first occurrence is replaced. Text that is not found throws, so a changed fixture
  // fails the case instead of letting it run on an unedited header.
  const std::string::size_type at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("fixture lacks: " + from);
  return text.replace(at, from.size(), to);
}
// The whole line that contains `marker`, with its line feed.
std::string LineWith(const std::string& text, const std::string& marker) {
  const std::string::size_type at = text.find(marker);
  if (at == std::string::npos) throw std::logic_error("fixture lacks: " + marker);
  // On the first line rfind finds nothing and returns npos, and npos + 1 wraps to 0, the start of
  // the text. The length below counts the line feed: a line from 81 with its line feed at 161
  // gives 161 - 81 + 1 = 81 characters. The line must therefore end in a line feed.
  const std::string::size_type start = text.rfind('\n', at) + 1;
  return text.substr(start, text.find('\n', at) - start + 1);
}
// Later lines move up by one, so an error expected after the dropped line would carry a lower
// number.
std::string DropLine(const std::string& text, const std::string& marker) {
  return Replace(text, LineWith(text, marker), "");
}
// The marked line goes too, with all that follows it. A missing marker throws in LineWith before
// the cut is made.
std::string CutBefore(const std::string& text, const std::string& marker) {
  return text.substr(0, text.find(LineWith(text, marker)));
}

// `edit` receives the good header, so a case states only what differs from it. Both patterns are
// searches, not whole matches.
struct RinexCase {
  const char* name;
  std::function<std::string(const std::string&)> edit;
  int status;
  const char* outPattern;
  const char* errPattern;
};

// GoogleTest prints a parameter through this operator, so failures show the case's name.
std::ostream& operator<<(std::ostream& out, const RinexCase& c) { return out << c.name; }

const RinexCase kCases[] = {
    {"delta_not_a_number",
     [](const std::string& h) { return Replace(h, "        1.2345", "        1.2x45"); }, 1, "^$",
     "rinex\\.obs:8: ANTENNA: DELTA H/E/N: \"1\\.2x45\" in columns 1-14 is not a number"},
    {"delta_nan", [](const std::string& h) { return Replace(h, "        0.0100", "           nan"); },
     1, "^$", ":8: .*\"nan\" in columns 15-28 is not a number"},
    {"delta_hexadecimal", [](const std::string& h) { return Replace(h, "        0.0100", "         0x1p3"); },
     1, "^$", ":8: .*\"0x1p3\" in columns 15-28 is not a number"},
    // A NUL byte ahead of the digits once made the field read as 0.
    {"delta_nul_byte_in_field",
     [](const std::string& h) { return Replace(h, "        1.2345", std::string("      \0 1.2345", 14)); }, 1,
     "^$", "rinex\\.obs:8: ANTENNA: DELTA H/E/N: \"\\\\x00 1\\.2345\" in columns 1-14 is not a number"},
    {"delta_blank_reads_zero",
     [](const std::string& h) { return Replace(h, "       -0.0200", "              "); }, 0,
     "delta H/E/N: 1\\.2345 0\\.0100 0\\.0000 m\n", "^$"},
    {"no_antenna_type", [](const std::string& h) { return DropLine(h, "ANT # / TYPE"); }, 1, "^$",
     "the header has no \"ANT # / TYPE\" record"},
    {"no_delta", [](const std::string& h) { return DropLine(h, "ANTENNA: DELTA H/E/N"); }, 1, "^$",
     "the header has no \"ANTENNA: DELTA H/E/N\" record"},
    {"truncated_header", [](const std::string& h) { return CutBefore(h, "END OF HEADER"); }, 1, "^$",
     "no \"END OF HEADER\" record: the header is truncated"},
    {"empty_file", [](const std::string&) { return std::string(); }, 1, "^$", "the file is empty"},
    // Header lines are 80 columns; a line of more than 4096 bytes is refused
    // before it is read further, one of exactly 4096 (CR LF ended) is read.
    {"line_at_the_length_limit",
     [](const std::string& h) { return Replace(h, LineWith(h, "ANT # / TYPE"), LineWith(h, "ANT # / TYPE") + std::string(4076, 'x') + "COMMENT             \r\n"); },
     0, "antenna: TESTANT1        NONE\n", "^$"},
    {"line_over_the_length_limit",
     [](const std::string& h) { return Replace(h, LineWith(h, "ANT # / TYPE"), LineWith(h, "ANT # / TYPE") + std::string(4077, 'x') + "COMMENT             \n"); },
     1, "^$", "rinex\\.obs:7: the line is longer than 4096 bytes: not a RINEX observation header"},
    {"not_rinex",
     [](const std::string& h) { return Replace(h, "RINEX VERSION / TYPE", "SOMETHING ELSE      "); },
     1, "^$", ":1: the first record is not \"RINEX VERSION / TYPE\": not a RINEX file"},
    {"navigation_file",
     [](const std::string& h) { return Replace(h, "OBSERVATION DATA", "N: GPS NAV DATA "); }, 1, "^$",
     ":1: file type \"N\" in column 21 is not O"},
    {"version_one", [](const std::string& h) { return Replace(h, "     2.11", "     1.00"); }, 1, "^$",
     "RINEX version \"1\\.00\" is not 2 or 3"},
    {"label_in_wrong_columns",
     [](const std::string& h) { return Replace(h, "                    ANT # / TYPE", "                   ANT # / TYPE "); },
     1, "^$", "no \"ANT # / TYPE\" record"},
    {"second_antenna_type",
     [](const std::string& h) { return Replace(h, LineWith(h, "ANT # / TYPE"), LineWith(h, "ANT # / TYPE") + LineWith(h, "ANT # / TYPE")); },
     1, "^$", ":7: a second \"ANT # / TYPE\" record"},
    {"type_not_in_database",
     [](const std::string& h) { return Replace(h, "TESTANT1        NONE", "NO SUCH ANTENNA NONE"); }, 1,
     "^$", "antenna type \"NO SUCH ANTENNA NONE\" is not an antenna of the database in naming system RINEX"},
    {"blank_type_is_unknown",
     [](const std::string& h) { return Replace(h, "TESTANT1        NONE", "                    "); }, 0,
     "antenna: Unknown Ext \\(the unknown antenna\\)\n", "^$"},
    {"single_blank_spacing",
     [](const std::string& h) { return Replace(h, "TESTANT1        NONE", "TESTANT1 NONE       "); }, 0,
     "antenna: TESTANT1        NONE\n", "^$"},
};

class RinexHeaderTest : public testing::TestWithParam<RinexCase> {};

TEST_P(RinexHeaderTest, ReportsOrResolves) {
  const RinexCase& c = GetParam();
  const testsupport::ScratchDirectory scratch;
  // The patterns name "rinex.obs" with a line number, so this file name must agree with them.
  const auto file = scratch.Write("rinex.obs", c.edit(GoodHeader()));
  const ProgramRun run = RunAntfac({"--db", FixturePath("db").string(), "rinex", file.string()});
  // The checks do not stop at the first failure, so a wrong status still shows what both streams
  // held.
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_TRUE(std::regex_search(run.out, std::regex(c.outPattern))) << "stdout:\n" << run.out;
  EXPECT_TRUE(std::regex_search(run.err, std::regex(c.errPattern))) << "stderr:\n" << run.err;
}

INSTANTIATE_TEST_SUITE_P(Headers, RinexHeaderTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RinexCase>& testParam) {
                           // GoogleTest needs these names unique and made of letters, digits and
                           // underscores only.
                           return std::string(testParam.param.name);
                         });

}  // namespace
}  // namespace programtest
