// The rinex command on compressed headers: gzip files (decompressed as they
// are read, within the header's bounds), Hatanaka-compressed (Compact RINEX)
// files whose header is plain text after two CRINEX lines, both together,
// and the broken forms of each. Also the radome fallback of a header's
// antenna type.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>

#include "tests/program/ProgramRunner.h"
#include "tests/support/GzipText.h"
#include "tests/support/ScratchDirectory.h"

namespace programtest {
namespace {

using nlohmann::json;

// Binary mode keeps line ends as they are stored, so offsets into the text match the file's bytes.
// A fixture that cannot be opened gives an empty string, not an error.
std::string Fixture(const std::string& name) {
  std::ifstream in(FixturePath(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using testsupport::GzipText;

// Builds one header line: the fields padded with spaces, or cut, to exactly 60 characters, so that
// the label starts in column 61. Record("", "COMMENT") is 60 spaces, the label and a newline, 68
// bytes.
std::string Record(const std::string& fields, const std::string& label) {
  std::string line = fields;
  line.resize(60, ' ');
  return line + label + "\n";
}

// The two lines that open a Compact RINEX file of `version`.
std::string CrinexLines(const std::string& version) {
  // Padding the version to 20 characters puts the format name in columns 21-40: "1.0" gets 17
  // spaces. A version longer than 20 characters would wrap the unsigned subtraction round to a
  // huge count.
  return Record(version + std::string(20 - version.size(), ' ') + "COMPACT RINEX FORMAT", "CRINEX VERS   / TYPE") +
         Record("RNX2CRX ver.4.1.0                       23-Dec-26 12:00", "CRINEX PROG / DATE");
}

struct CompressedCase {
  const char* name;
  // A function, so that each input is built only when its own test runs; the table itself never
  // holds the 16 MiB texts.
  std::function<std::string()> bytes;
  int status;
  // ECMAScript regexes, searched for rather than matched whole. "[^]*" spans line breaks, which
  // "." does not, and "^$" asks for an empty stream.
  const char* outPattern;
  const char* errPattern;
};

// GoogleTest prints a parameter through this, so a failure shows the case's name.
std::ostream& operator<<(std::ostream& out, const CompressedCase& c) { return out << c.name; }

// Read before main, during static initialisation. At namespace scope, the lambdas below can use it
// without a capture.
const std::string kRinex2 = Fixture("rinex2.obs");

const CompressedCase kCases[] = {
    {"gzip", [] { return GzipText(kRinex2); }, 0,
     "\\(RINEX 2\\.11, gzip\\)\nantenna type: \"TESTANT1        NONE\" serial \"4711\" \\(line 6\\)\n"
     "antenna: TESTANT1        NONE\n[^]*delta H/E/N: 1\\.2345 0\\.0100 -0\\.0200 m\n",
     "^$"},
    {"gzip_members_one_after_another",
     [] { return GzipText(kRinex2.substr(0, 300)) + GzipText(kRinex2.substr(300)); }, 0,
     "\\(RINEX 2\\.11, gzip\\)\n[^]*delta H/E/N: 1\\.2345 ", "^$"},
    {"crinex", [] { return CrinexLines("1.0") + kRinex2; }, 0,
     "\\(RINEX 2\\.11, Compact RINEX 1\\.0\\)\nantenna type: \"TESTANT1        NONE\" serial \"4711\" \\(line 8\\)\n",
     "^$"},
    {"crinex3_gzip", [] { return GzipText(CrinexLines("3.0") + Fixture("rinex3.obs")); }, 0,
     "\\(RINEX 3\\.04, gzip, Compact RINEX 3\\.0\\)\n[^]*antenna: CHOKE_RING      SCIS\n", "^$"},
    {"gzip_truncated", [] { return GzipText(kRinex2).substr(0, 40); }, 1, "^$",
     "input\\.obs\\.gz:1: the gzip data ends early \\(the file is truncated\\)"},
    {"gzip_corrupt", [] { return std::string("\x1f\x8b") + std::string(200, 'x'); }, 1, "^$",
     "input\\.obs\\.gz:1: not valid gzip data \\("},
    // Expands to 16 MiB of comment lines without an end: refused at the
    // header's bound, not read to its end.
    {"gzip_bomb_of_lines",
     [] {
       // The fixture's real first line is kept, so the text starts as a valid header and only its
       // length is at fault.
       std::string text = kRinex2.substr(0, kRinex2.find('\n') + 1);
       // Each record is far shorter than the 4096-byte line limit, so the bound on the whole
       // header is the one reached, about a quarter of the way through the 16 MiB.
       const std::string comment = Record("", "COMMENT");
       while (text.size() < 16u * 1024 * 1024) text += comment;
       return GzipText(text);
     },
     1, "^$", "more than 4194304 bytes without \"END OF HEADER\": not a RINEX observation header"},
    {"gzip_bomb_of_one_line", [] { return GzipText(std::string(16u * 1024 * 1024, ' ')); }, 1, "^$",
     "input\\.obs\\.gz:1: the line is longer than 4096 bytes"},
    {"crinex_without_format", [] {
       return Record("1.0                 SOMETHING ELSE", "CRINEX VERS   / TYPE") + kRinex2; }, 1, "^$",
     ":1: \"CRINEX VERS   / TYPE\" without \"COMPACT RINEX FORMAT\" in columns 21-40"},
    {"crinex_without_program_line", [] {
       const std::string lines = CrinexLines("1.0");
       return lines.substr(0, lines.find('\n') + 1) + kRinex2; }, 1, "^$",
     ":2: the second line of a Compact RINEX file is not \"CRINEX PROG / DATE\""},
    {"crinex_of_a_navigation_file", [] {
       std::string nav = kRinex2;
       nav[20] = 'N';
       return CrinexLines("1.0") + nav; }, 1, "^$", ":3: file type \"N\" in column 21 is not O"},
};

class RinexCompressionTest : public testing::TestWithParam<CompressedCase> {};

TEST_P(RinexCompressionTest, ReadsTheHeaderOrSaysWhy) {
  const testsupport::ScratchDirectory scratch;
  // Every case gets the same .gz name, including the Compact RINEX ones that are not gzipped.
  // Their expected output does not mention gzip, so the contents must decide, not the name.
  const std::filesystem::path file = scratch.Write("input.obs.gz", GetParam().bytes());
  const ProgramRun run = RunAntfac({"--db", FixturePath("db").string(), "rinex", file.string()});
  // EXPECT rather than ASSERT: a wrong status still lets both streams be checked and shown.
  EXPECT_EQ(run.status, GetParam().status) << run.err;
  EXPECT_TRUE(std::regex_search(run.out, std::regex(GetParam().outPattern))) << run.out;
  EXPECT_TRUE(std::regex_search(run.err, std::regex(GetParam().errPattern))) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Files, RinexCompressionTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CompressedCase>& testParam) {
                           return std::string(testParam.param.name);
                         });

// A plain TEST beside the parameterised suite of the same name; GoogleTest keeps them apart
// because the other runs under the prefix "Files/".
TEST(RinexCompressionTest, JsonSaysHowTheFileWasPacked) {
  const testsupport::ScratchDirectory scratch;
  const std::filesystem::path file = scratch.Write("site.crx.gz", GzipText(CrinexLines("1.0") + kRinex2));
  const ProgramRun run = RunAntfac({"--json", "--db", FixturePath("db").string(), "rinex", file.string()});
  // Stops here on failure, since parsing an empty or partial document would throw and hide the
  // program's own message.
  ASSERT_EQ(run.status, 0) << run.err;
  const json header = json::parse(run.out);
  EXPECT_EQ(header["gzip"], true);
  EXPECT_EQ(header["crinex_version"], "1.0");
  EXPECT_EQ(header["name"], "TESTANT1        NONE");
  // The same header unpacked, as the contrast: gzip is false and there is no Compact RINEX
  // version.
  const ProgramRun plain = RunAntfac({"--json", "--db", FixturePath("db").string(), "rinex",
                                      FixturePath("rinex2.obs").string()});
  EXPECT_EQ(json::parse(plain.out)["gzip"], false);
  EXPECT_TRUE(json::parse(plain.out)["crinex_version"].is_null());
}

// A header whose antenna has a radome that the database lacks.
std::string WithRadome(const std::string& radome) {
  std::string header = kRinex2;
  const std::string from = "TESTANT1        NONE";
  // The radome must have four characters, as NONE has; another length would shift the rest of the
  // line, its label included, out of its columns. If the fixture lost this antenna type, find
  // would give npos and replace would throw.
  return header.replace(header.find(from), from.size(), "TESTANT1        " + radome);
}

// The model is known and only its radome is not, so the message can list the radomes on offer and
// name the option that the next test uses.
TEST(RinexRadomeTest, MissingRadomeNamesTheRadomesAndTheFallback) {
  const testsupport::ScratchDirectory scratch;
  const std::filesystem::path file = scratch.Write("site.obs", WithRadome("LEIT"));
  const ProgramRun run = RunAntfac({"--db", FixturePath("db").string(), "rinex", file.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("the header's antenna type \"TESTANT1        LEIT\" is not an antenna of the "
                         "database in naming system RINEX; the database has model TESTANT1 with radomes "
                         "NONE, SCIS (--radome-fallback takes NONE)"),
            std::string::npos)
      << run.err;
}

TEST(RinexRadomeTest, RadomeFallbackTakesNoneAndSaysSo) {
  const testsupport::ScratchDirectory scratch;
  const std::filesystem::path file = scratch.Write("site.obs", WithRadome("LEIT"));
  const ProgramRun run =
      RunAntfac({"--json", "--db", FixturePath("db").string(), "rinex", file.string(), "--radome-fallback"});
  ASSERT_EQ(run.status, 0) << run.err;
  const json header = json::parse(run.out);
  // The header's own type is still reported beside the antenna actually used, so the substitution
  // can be seen in the document.
  EXPECT_EQ(header["antenna_type"], "TESTANT1        LEIT");
  EXPECT_EQ(header["name"], "TESTANT1        NONE");
  EXPECT_EQ(header["radome_fallback"], true);
  // The warning goes to standard error, which leaves standard output a document that parses.
  EXPECT_NE(run.err.find("warning: no antenna \"TESTANT1        LEIT\" with radome LEIT"), std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace programtest
