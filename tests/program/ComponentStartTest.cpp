// How the program finds and starts the component: the plug-in beside it,
// host setting 8 from --db (or the default database without it), the
// "AntFac.ini" fallback, and exit status 3 when the component does not start.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/program/ProgramRunner.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TestPlatform.h"

namespace programtest {
namespace {

namespace fs = std::filesystem;

TEST(ComponentStartTest, DatabaseThatDoesNotOpenIsExitStatusThree) {
  const testsupport::ScratchDirectory elsewhere;  // no AntFac.ini here
  const ProgramRun run = RunAntfac({"--db", "/no/such/database", "list"}, elsewhere.Path());
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, "");
  // In a surveyor's words, with why the database does not open.
  EXPECT_NE(run.err.find("the antenna component did not start: the antenna database \"/no/such/database\" "
                         "could not be opened, nor the path in an AntFac.ini file; check --db"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("; /no/such/database: no such directory or file"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("LoadApp"), std::string::npos) << run.err;
}

TEST(ComponentStartTest, MissingPluginIsExitStatusThreeAndNamesThePlugin) {
  // The program alone in a bin directory; the directory where it looks for
  // the plug-in (its lib directory, or on Windows its own) holds the
  // database library but no plug-in.
  const testsupport::ScratchDirectory prefix;
  const fs::path bin = prefix.Path() / "bin";
  const fs::path plugin = bin / ANTFAC_PLUGIN_RELATIVE_PATH;
  fs::create_directories(plugin.parent_path());
  const fs::path program = bin / AntfacPath().filename();
  fs::copy_file(AntfacPath(), program);
  fs::copy_file(ANTFAC_PCVLIB_FILE, plugin.parent_path() / fs::path(ANTFAC_PCVLIB_FILE).filename());

  const ProgramRun run = RunExecutable(program, {"list"});
  EXPECT_EQ(run.status, 3);
  const char separator = static_cast<char>(fs::path::preferred_separator);
  EXPECT_NE(run.err.find("the antenna component " + bin.string() + separator + ANTFAC_PLUGIN_RELATIVE_PATH +
                         " did not load"),
            std::string::npos)
      << run.err;
}

TEST(ComponentStartTest, FallbackFileInTheWorkingDirectoryNamesTheDatabase) {
  const testsupport::ScratchDirectory work;
  work.Write("AntFac.ini", FixturePath("db").string() + "\r\nignored second line\n");
  const ProgramRun run = RunAntfac({"--db", "/no/such/database", "--json", "list"}, work.Path());
  ASSERT_EQ(run.status, 0) << run.err;
  const auto antennas = nlohmann::json::parse(run.out);
  bool found = false;
  for (const auto& antenna : antennas) found |= antenna["name"] == "TESTANT1        NONE";
  EXPECT_TRUE(found) << run.out;
  // The database in use is never a surprise: the warning names both, the
  // fallback by the path of the directory that AntFac.ini names (in the
  // platform's spelling of it: canonical on Linux, as written under wine).
  const std::string lead = "antfac: warning: the database \"/no/such/database\" (--db) could not be "
                           "opened; the component fell back to the database that AntFac.ini names, \"";
  const std::string::size_type at = run.err.find(lead);
  ASSERT_NE(at, std::string::npos) << run.err;
  const std::string::size_type start = at + lead.size();
  const std::string named = run.err.substr(start, run.err.find('"', start) - start);
  EXPECT_TRUE(fs::equivalent(named, FixturePath("db"))) << named;
  if (!testsupport::kOnWindows) {
    EXPECT_EQ(named, fs::canonical(FixturePath("db")).string());
  }
}

TEST(ComponentStartTest, DatabaseThatOpensGivesNoFallbackWarning) {
  const testsupport::ScratchDirectory work;
  work.Write("AntFac.ini", FixturePath("twotables").string() + "\n");
  for (const std::string& database : {FixturePath("db").string(), (FixturePath("db") / "alpha.pcv").string()}) {
    const ProgramRun run = RunAntfac({"--db", database, "tables"}, work.Path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << database;
  }
}

TEST(ComponentStartTest, WithoutDbTheDefaultDatabaseOpens) {
  const testsupport::ScratchDirectory elsewhere;
  const ProgramRun list = RunAntfac({"--json", "list"}, elsewhere.Path());
  ASSERT_EQ(list.status, 0) << list.err;
  const auto antennas = nlohmann::json::parse(list.out);
  std::string real;
  for (const auto& antenna : antennas) {
    if (antenna["name"] != "Unknown Ext") real = antenna["name"];
  }
  ASSERT_FALSE(real.empty()) << "the default database lists no real antenna:\n" << list.out;

  const ProgramRun show = RunAntfac({"--json", "show", "--by", "name", real}, elsewhere.Path());
  ASSERT_EQ(show.status, 0) << show.err;
  EXPECT_EQ(nlohmann::json::parse(show.out)["name"], real);
}

}  // namespace
}  // namespace programtest
