// Texts from files and arguments reach each output in that output's own
// terms: a JSON document always parses (bytes that are not UTF-8 are read as
// Latin-1), terminal text shows control characters as \xHH, and an SVG
// document is always well-formed. Each case runs the program on a database
// whose names hold a Latin-1 byte or a terminal escape sequence.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/program/ProgramRunner.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TestPlatform.h"

namespace programtest {
namespace {

using nlohmann::json;

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The antennas of the database: a Latin-1 byte in a model name, a screen
// clearing sequence as a radome, and one offset field with a Latin-1 byte.
const char kLatinName[] = "CAFE\xE9           NONE";
const char kLatinNameUtf8[] = "CAFE\xC3\xA9           NONE";
const char kEscapeName[] = "TESTANT9        \x1B[2J";
const char kEscapeShown[] = "TESTANT9        \\x1B[2J";

// An NGS table of the fixture database's first record under each name.
std::string Table(const std::vector<std::string>& names, const std::string& firstOffsetLine = "") {
  std::istringstream fixture(ReadWhole(FixturePath("db") / "alpha.pcv"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(fixture, line);) lines.push_back(line);
  std::string table = lines[0] + "\n" + lines[1] + "\n";
  for (const std::string& name : names) {
    table += name + lines[2].substr(20) + "\n";
    table += (firstOffsetLine.empty() ? lines[3] : firstOffsetLine) + "\n";
    for (int i = 4; i <= 8; ++i) table += lines[i] + "\n";
  }
  return table;
}

class Database {
 public:
  Database() {
    scratch_.Write("names.pcv", Table({kLatinName, kEscapeName}));
    // A catalogue code that sets the terminal's title: check-db quotes it.
    scratch_.Write("antennas.toml",
                   "[[antenna]]\nname = \"TESTANT9        \\u001b[2J\"\nnumber = 9\n"
                   "code = \"\\u001b]0;owned\\u0007\"\n");
  }
  std::string Path() const { return scratch_.Path().string(); }
  const testsupport::ScratchDirectory& Scratch() const { return scratch_; }

 private:
  testsupport::ScratchDirectory scratch_;
};

// Bytes that a terminal obeys: C0 controls but tab and line feed, DEL, and
// the UTF-8 forms of the C1 controls.
bool HasRawControl(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F) return true;
    if (byte == 0xC2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80) return true;
  }
  return false;
}

struct TextCase {
  const char* name;
  std::vector<std::string> arguments;  // after --db DATABASE; "DB" stands for the database path
  int status;
  bool json;             // standard output is one JSON document
  const char* expected;  // found in standard output (JSON: in the document's text)
};

std::ostream& operator<<(std::ostream& out, const TextCase& c) { return out << c.name; }

const TextCase kCases[] = {
    {"json_list_latin1_name", {"--json", "list"}, 0, true, kLatinNameUtf8},
    {"json_show_latin1_name", {"--json", "show", "--by", "name", kLatinName}, 0, true, kLatinNameUtf8},
    {"json_argument_not_utf8", {"--json", "show", "\xFF"}, 1, true, "no antenna \\\"\xC3\xBF\\\" found"},
    {"json_escape_is_escaped", {"--json", "list"}, 0, true, "TESTANT9        \\u001b[2J"},
    {"text_list_shows_escape", {"list"}, 0, false, kEscapeShown},
    {"text_show_shows_escape", {"show", "--by", "number", "9"}, 0, false, kEscapeShown},
    {"text_check_db_shows_title_sequence", {"check-db", "DB"}, 1, false, "\"\\x1B]0;owned\\x07\" ignored"},
    {"json_check_db", {"--json", "check-db", "DB"}, 1, true, "\\u001b]0;owned\\u0007"},
};

class UntrustedTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(UntrustedTextTest, ReachesTheOutputInItsOwnTerms) {
  const Database database;
  std::vector<std::string> arguments = {"--db", database.Path()};
  for (const std::string& argument : GetParam().arguments) arguments.push_back(argument == "DB" ? database.Path() : argument);
  const ProgramRun run = RunAntfac(arguments);
  EXPECT_EQ(run.status, GetParam().status) << run.err;
  if (GetParam().json) {
    ASSERT_TRUE(json::accept(run.out)) << run.out;
  }
  EXPECT_FALSE(HasRawControl(run.out)) << run.out;
  EXPECT_FALSE(HasRawControl(run.err)) << run.err;
  EXPECT_NE(run.out.find(GetParam().expected), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Texts, UntrustedTextTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TextCase>& testParam) {
                           return std::string(testParam.param.name);
                         });

TEST(UntrustedTextTest, JsonCheckDbQuotesALatin1FieldAsUtf8) {
  const testsupport::ScratchDirectory scratch;
  scratch.Write("t.pcv", Table({"TESTANT9        NONE"}, "       0.5      -0.5      9\xE9.0"));
  const ProgramRun run = RunAntfac({"--json", "check-db", scratch.Path().string()});
  EXPECT_EQ(run.status, 1) << run.err;
  ASSERT_TRUE(json::accept(run.out)) << run.out;
  EXPECT_EQ(json::parse(run.out)["problems"][0]["message"], "offset line: not a number: \"9\xC3\xA9.0\"");
}

TEST(UntrustedTextTest, JsonRinexHeaderInLatin1Parses) {
  const testsupport::ScratchDirectory scratch;
  std::string header = ReadWhole(FixturePath("rinex2.obs"));
  const std::string serial = "4711                TESTANT1";
  header.replace(header.find(serial), serial.size(), "M\xDCLLER              TESTANT1");
  const std::filesystem::path file = scratch.Write("latin1.obs", header);
  const ProgramRun run = RunAntfac({"--json", "--db", FixturePath("db").string(), "rinex", file.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(json::accept(run.out)) << run.out;
  EXPECT_EQ(json::parse(run.out)["serial_number"], "M\xC3\x9CLLER");
}

// Names with a Latin-1 byte and an escape sequence, in the title of a plot.
TEST(UntrustedTextTest, SvgIsWellFormedWhateverTheNames) {
  const Database database;
  for (const char* name : {kLatinName, kEscapeName}) {
    const std::filesystem::path svg = database.Scratch().Path() / "plot.svg";
    const ProgramRun plot = RunAntfac({"--db", database.Path(), "plot", "--by", "name", name, "--out", svg.string()});
    ASSERT_EQ(plot.status, 0) << plot.err;
    const std::string document = ReadWhole(svg);
    EXPECT_FALSE(HasRawControl(document)) << name;
    EXPECT_NE(document.find(name == kLatinName ? kLatinNameUtf8 : kEscapeShown), std::string::npos) << document;
    if (testsupport::kOnWindows) continue;  // rsvg-convert is a Linux program
    // librsvg refuses a document that is not well-formed XML.
    const ProgramRun render = RunExecutable(RSVG_CONVERT, {"--format=png", "--output", (database.Scratch().Path() / "plot.png").string(), svg.string()});
    EXPECT_EQ(render.status, 0) << name << ": " << render.err;
  }
}

}  // namespace
}  // namespace programtest
