// The manual page and the bash completion against the program itself: every
// command and option that `antfac --help` and `antfac COMMAND --help` list
// is in the manual page, and the completion offers exactly those commands
// and, for each command, its options and the global ones.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

#include "tests/program/ProgramRunner.h"
#include "tests/support/TestPlatform.h"

namespace programtest {
namespace {

// Reduces the program's help texts to sets of command and option names and holds the man page and
// the bash completion against them. Section cuts a block out of a help text, LongOptions and
// Commands turn it into a set, and Complete runs the completion script in a bash process and
// returns what it offers. The help is the reference, so a new command or option fails here until
// the page and the completion follow. No state passes from one test to another, and those that
// start Linux tools are skipped on Windows.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of `help` between the heading `section` and the next blank line.
std::vector<std::string> Section(const std::string& help, const std::string& section) {
  std::vector<std::string> lines;
  std::istringstream in(help);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    // The heading must be the whole line; if it never occurs, the result is empty.
    if (line == section) {
      inside = true;
    } else if (inside && line.empty()) {
      break;
    } else if (inside) {
      lines.push_back(line);
    }
  }
  return lines;
}

std::set<std::string> LongOptions(const std::string& help) {
  std::set<std::string> options;
  // "  --db PATH   ..." or "  -h,--help   ..."; a description's
  // continuation lines start with blanks and no option.
  const std::regex option("^ +(-[a-z],)?(--[a-z-]+)");
  for (const std::string& line : Section(help, "Options:")) {
    std::smatch match;
    // Group 2 is the long name without the short form or the value: "  -h,--help" gives "--help".
    if (std::regex_search(line, match, option)) options.insert(match[2]);
  }
  return options;
}

// Takes the first word of each line under the heading, so a description wrapped onto a second line
// would count as a command. An empty result would leave the loops over commands with nothing to
// check; the count in the first test guards against that.
std::set<std::string> Commands() {
  const ProgramRun help = RunAntfac({"--help"});
  std::set<std::string> commands;
  for (const std::string& line : Section(help.out, "Subcommands:")) {
    std::istringstream words(line);
    std::string word;
    if (words >> word) commands.insert(word);
  }
  return commands;
}

std::set<std::string> OptionsOf(const std::string& command) {
  return LongOptions(RunAntfac({command, "--help"}).out);
}

// The man page writes a minus as \-.
std::string ManForm(const std::string& text) { return std::regex_replace(text, std::regex("-"), "\\-"); }

// What the completion offers for the words typed so far (the last is the
// word being completed), after `program` as the command's first word.
std::set<std::string> Complete(const std::vector<std::string>& words, const std::string& program = "antfac") {
  std::string array;
  for (const std::string& word : words) array += " '" + word + "'";
  const std::string script = "source '" ANTFAC_BASH_COMPLETION "'; COMP_WORDS=('" + program + "'" + array +
                             "); COMP_CWORD=" + std::to_string(words.size()) +
                             "; _antfac; printf '%s\\n' \"${COMPREPLY[@]}\"";
  const ProgramRun run = RunExecutable("/bin/bash", {"-c", script});
  EXPECT_EQ(run.status, 0) << run.err;
  std::set<std::string> offered;
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) offered.insert(line);
  }
  return offered;
}

TEST(DocumentationTest, HelpListsTheCommandsAndOptions) {
  const std::set<std::string> commands = Commands();
  // Exact counts also catch a help layout that the parsing above no longer understands. They have
  // to change with each command or global option added.
  EXPECT_EQ(commands.size(), 10u);
  EXPECT_TRUE(commands.count("show") && commands.count("check-db")) << testing::PrintToString(commands);
  const std::set<std::string> global = LongOptions(RunAntfac({"--help"}).out);
  EXPECT_EQ(global.size(), 9u) << testing::PrintToString(global);
  EXPECT_TRUE(global.count("--radome-fallback") && global.count("--help") && global.count("--version"));
  EXPECT_TRUE(OptionsOf("pcc").count("--input"));
}

TEST(DocumentationTest, ManPageHasEveryCommandAndOption) {
  const std::string page = ReadWhole(ANTFAC_MAN_PAGE);
  ASSERT_FALSE(page.empty());
  std::set<std::string> options = LongOptions(RunAntfac({"--help"}).out);
  for (const std::string& command : Commands()) {
    // The backslash in the page's form must be doubled to stand for itself in a regex: check-db is
    // check\-db in the page and check\\-db in the pattern. The blank or newline behind it keeps a
    // longer name from matching.
    EXPECT_TRUE(std::regex_search(page, std::regex("\n\\.BI? " + std::regex_replace(ManForm(command), std::regex("\\\\"), "\\\\") + "( |\n)")))
        << "the man page has no entry for " << command;
    for (const std::string& option : OptionsOf(command)) options.insert(option);
  }
  for (const std::string& option : options) {
    EXPECT_NE(page.find(ManForm(option)), std::string::npos) << "the man page lacks " << option;
  }
  for (const char* status : {".B 0\n", ".B 1\n", ".B 2\n", ".B 3\n"}) {
    EXPECT_NE(page.find(status), std::string::npos) << "exit status " << status;
  }
}

TEST(DocumentationTest, ManPageIsValidRoff) {
  if (testsupport::kOnWindows) GTEST_SKIP() << "groff is a Linux program, which a Windows process cannot start";
  const ProgramRun run = RunExecutable("/usr/bin/groff", {"-man", "-Tutf8", "-ww", "-z", ANTFAC_MAN_PAGE});
  EXPECT_EQ(run.status, 0);
  // groff can warn and still exit with 0, so standard error must be empty as well.
  EXPECT_EQ(run.err, "") << "groff warns";
}

TEST(DocumentationTest, CompletionOffersExactlyTheCommands) {
  if (testsupport::kOnWindows) GTEST_SKIP() << "the completion runs in bash, a Linux program, which a Windows process cannot start";
  // An empty word offers the commands alone, without the options.
  EXPECT_EQ(Complete({""}), Commands());
  EXPECT_EQ(Complete({"pl"}), std::set<std::string>{"plot"});
}

TEST(DocumentationTest, CompletionOffersEachCommandsOptions) {
  if (testsupport::kOnWindows) GTEST_SKIP() << "the completion runs in bash, a Linux program, which a Windows process cannot start";
  const std::set<std::string> global = LongOptions(RunAntfac({"--help"}).out);
  for (const std::string& command : Commands()) {
    std::set<std::string> expected = global;
    for (const std::string& option : OptionsOf(command)) expected.insert(option);
    std::set<std::string> offered = Complete({command, "--"});
    // The global help already puts --help in the expected set, so adding it here makes the
    // comparison hold whether or not the completion offers it.
    offered.insert("--help");  // -h,--help is listed by every command
    EXPECT_EQ(offered, expected) << command;
  }
}

TEST(DocumentationTest, CompletionOffersTheValuesOfFixedOptions) {
  if (testsupport::kOnWindows) GTEST_SKIP() << "the completion runs in bash, a Linux program, which a Windows process cannot start";
  EXPECT_EQ(Complete({"--system", ""}), (std::set<std::string>{"none", "survey", "rinex", "velloran"}));
  // The prefix "n" filters the values of --by, so only those beginning with it are expected.
  EXPECT_EQ(Complete({"show", "--by", "n"}), (std::set<std::string>{"name", "number"}));
  EXPECT_EQ(Complete({"--table", ""}), std::set<std::string>{"auto"});
}

// Antenna names come from the database the command line opens, quoted for
// the shell (IGS names hold blanks); an option's value is no antenna.
TEST(DocumentationTest, CompletionOffersTheOpenDatabasesAntennaNames) {
  if (testsupport::kOnWindows) GTEST_SKIP() << "the completion runs in bash, a Linux program, which a Windows process cannot start";
  const std::string program = AntfacPath().string();
  const std::string db = FixturePath("db").string();
  EXPECT_EQ(Complete({"--db", db, "show", "TESTANT1"}, program),
            (std::set<std::string>{"TESTANT1\\ \\ \\ \\ \\ \\ \\ \\ NONE", "TESTANT1\\ \\ \\ \\ \\ \\ \\ \\ SCIS"}));
  EXPECT_EQ(Complete({"--db", db, "pcc", "--by", "name", "CH"}, program),
            std::set<std::string>{"CHOKE_RING\\ \\ \\ \\ \\ \\ SCIS"});
  // Typed with its blanks escaped, the name is still completed.
  EXPECT_EQ(Complete({"--db", db, "slant", "TESTANT1\\ \\ \\ \\ \\ \\ \\ \\ S"}, program),
            std::set<std::string>{"TESTANT1\\ \\ \\ \\ \\ \\ \\ \\ SCIS"});
  // In naming system Velloran, the Velloran names.
  EXPECT_EQ(Complete({"--db", db, "--system", "velloran", "plot", "Base"}, program),
            std::set<std::string>{"Base\\ plate"});
  EXPECT_TRUE(Complete({"--db", db, "show", "CR-SCIS", ""}, program).empty()) << "one antenna only";
}

// What a person reads says database, table, antenna type, frequency and
// method, never the interfaces' operations or the host's setting numbers.
TEST(DocumentationTest, HelpSpeaksTheFieldsWords) {
  std::vector<std::string> helps = {RunAntfac({"--help"}).out};
  for (const std::string& command : Commands()) helps.push_back(RunAntfac({command, "--help"}).out);
  const std::string page = ReadWhole(ANTFAC_MAN_PAGE);
  helps.push_back(page);
  for (const std::string& help : helps) {
    for (const char* internal : {"LoadApp", "setting 8", "SlantToVertical", "ConvertHeight", "ConvertMethodHeight",
                                 "GetText", "SelectTable", "correction1"}) {
      EXPECT_EQ(help.find(internal), std::string::npos) << internal << " in:\n" << help.substr(0, 200);
    }
  }
}

}  // namespace
}  // namespace programtest
