// pcc --input: one direction a line from a file or standard input, one
// result a line (or a JSON array), bad lines reported with their numbers
// while the run goes on.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/program/ProgramRunner.h"
#include "tests/support/ScratchDirectory.h"

namespace programtest {
namespace {

using nlohmann::json;

const char kAntenna[] = "TESTANT1        NONE";

// Writes the lines to a scratch file and runs pcc on it, by path or, with viaStdin, as "-" with
// the same file handed to RunAntfac as standard input, so both routes read identical bytes. The
// options go before the command. The scratch directory stays in scope until the run has returned
// its status.
ProgramRun RunBatch(const std::vector<std::string>& options, const std::string& lines, bool viaStdin) {
  const testsupport::ScratchDirectory scratch;
  const std::filesystem::path file = scratch.Write("directions.txt", lines);
  std::vector<std::string> arguments = {"--db", FixturePath("db").string()};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.insert(arguments.end(), {"pcc", kAntenna, "--input", viaStdin ? "-" : file.string()});
  return RunAntfac(arguments, {}, viaStdin ? file : std::filesystem::path());
}

// The result lines of a text run: those that are no '#' heading.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#", 0) != 0) lines.push_back(line);
  }
  return lines;
}

// The parameter is viaStdin: false reads a named file, true standard input.
class BatchSourceTest : public testing::TestWithParam<bool> {};

TEST_P(BatchSourceTest, OneResultALineAsTheGridPrintsIt) {
  const ProgramRun run = RunBatch({}, "45 0\n# a comment\n\n90\t0\r\n12.5,270\n", GetParam());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The heading names the antenna, the table and each column's frequency.
  EXPECT_EQ(run.out.rfind("# TESTANT1        NONE, table \"ALPHA\": corrections in metres\n"
                          "# elevation  azimuth  G01  G02\n", 0), 0u) << run.out;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_EQ(lines[0], "45.00  0.00  0.073282  0.075853");
  EXPECT_EQ(lines[1], "90.00  0.00  0.100000  0.120000");
  EXPECT_EQ(lines[2].rfind("12.50  270.00  ", 0), 0u) << lines[2];
}

TEST_P(BatchSourceTest, BadLinesAreReportedWithTheirNumbersAndSkipped) {
  const ProgramRun run = RunBatch({}, "45 0\nforty-five 0\n45\n90 0 7\n90 0\n0x10 0\n", GetParam());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Lines(run.out).size(), 2u) << run.out;  // lines 1 and 5
  const std::string name = GetParam() ? "standard input" : "directions.txt";
  for (int line : {2, 3, 4, 6}) {
    EXPECT_NE(run.err.find(name + ":" + std::to_string(line) + ": \""), std::string::npos)
        << "line " << line << " in:\n" << run.err;
  }
  EXPECT_NE(run.err.find("4 of 6 lines were left out (each is reported above)"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Sources, BatchSourceTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& source) {
                           return std::string(source.param ? "standard_input" : "file");
                         });

TEST(BatchPccTest, JsonIsOneArrayWithTheLineOfEachResult) {
  const ProgramRun run = RunBatch({"--json"}, "45 0\nbad\n90 0\n", false);
  EXPECT_EQ(run.status, 1);
  ASSERT_TRUE(json::accept(run.out)) << run.out;
  const json results = json::parse(run.out);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0]["line"], 1);
  EXPECT_EQ(results[1]["line"], 3);
  EXPECT_NEAR(results[1]["corrections"]["G01"].get<double>(), 0.1, 1e-9);
  EXPECT_NEAR(results[1]["corrections"]["G02"].get<double>(), 0.12, 1e-9);
}

TEST(BatchPccTest, EmptyInputIsAnEmptyArray) {
  const ProgramRun run = RunBatch({"--json"}, "", false);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(json::parse(run.out), json::array());
}

// The single result shows that reading resumes after the newline of the long line, not somewhere
// inside it.
TEST(BatchPccTest, OverlongLineIsReportedNotRead) {
  const ProgramRun run = RunBatch({}, std::string(10000, '1') + "\n90 0\n", false);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Lines(run.out).size(), 1u) << run.out;
  EXPECT_NE(run.err.find("directions.txt:1: the line is longer than 4096 bytes"), std::string::npos) << run.err;
}

// Many lines go through in one run, each answered in order.
TEST(BatchPccTest, ManyLinesStreamThrough) {
  std::string lines;
  constexpr int kCount = 20000;
  for (int i = 0; i < kCount; ++i) lines += std::to_string(i % 91) + " " + std::to_string(i % 360) + "\n";
  const ProgramRun run = RunBatch({}, lines, true);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> out = Lines(run.out);
  ASSERT_EQ(out.size(), static_cast<std::size_t>(kCount));
  // For the last i, 19999, the remainders are 70 and 199, so the last line must begin "70.00
  // 199.00  ".
  EXPECT_EQ(out.back().rfind(std::to_string((kCount - 1) % 91) + ".00  " + std::to_string((kCount - 1) % 360) + ".00  ", 0), 0u)
      << out.back();
}

// A row is as long as its numbers: an azimuth of 1e308 has 309 digits, and
// the row is neither cut nor run into the next one.
TEST(BatchPccTest, LargeValuesGiveWholeRows) {
  const ProgramRun run = RunBatch({}, "45 1e308\n30 45\n", false);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> out = Lines(run.out);
  ASSERT_EQ(out.size(), 2u) << run.out;
  EXPECT_EQ(out[0].rfind("45.00  1", 0), 0u) << out[0];
  // "45.00  ", then the azimuth's 309 digits and ".00", then the corrections.
  EXPECT_EQ(out[0].find("  ", 7), 7u + 309u + 3u) << out[0];
  EXPECT_EQ(out[1].rfind("30.00  45.00  ", 0), 0u) << out[1];
}

TEST(BatchPccTest, MissingFileIsExitStatusOne) {
  const ProgramRun run = RunAntfac({"--db", FixturePath("db").string(), "pcc", kAntenna, "--input", "/no/such/file"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("/no/such/file: cannot be opened for reading (No such file or directory)"), std::string::npos)
      << run.err;
}

// Lines may name their antenna: "ANTENNA,ELEVATION,AZIMUTH" or blank-separated
// (the antenna's name may hold blanks), after a line that names the columns.
// Each text row then begins with the antenna's name, after a '#' line that
// names its table and columns; each JSON point names antenna and table.
ProgramRun RunRows(const std::vector<std::string>& options, const std::string& lines) {
  const testsupport::ScratchDirectory scratch;
  const std::filesystem::path file = scratch.Write("rows.csv", lines);
  std::vector<std::string> arguments = {"--db", FixturePath("db").string()};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.insert(arguments.end(), {"pcc", "--input", file.string()});
  return RunAntfac(arguments);
}

TEST(BatchPccTest, LinesNameTheirAntennas) {
  const ProgramRun run = RunRows({}, "antenna,elevation,azimuth\nTESTANT1        NONE,45,0\n"
                                     "CHOKE_RING      SCIS 90 0\nTESTANT1        NONE\t90\t0\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "# TESTANT1        NONE, table \"ALPHA\": corrections in metres\n"
            "# elevation  azimuth  G01  G02\n"
            "TESTANT1        NONE  45.00  0.00  0.073282  0.075853\n"
            "# CHOKE_RING      SCIS, table \"ALPHA\": corrections in metres\n"
            "# elevation  azimuth  G01  G02\n"
            "CHOKE_RING      SCIS  90.00  0.00  0.090000  0.110000\n"
            "TESTANT1        NONE  90.00  0.00  0.100000  0.120000\n");
  const ProgramRun jsonRun = RunRows({"--json"}, "CR-SCIS,90,0\n");
  ASSERT_EQ(jsonRun.status, 0) << jsonRun.err;
  const json points = json::parse(jsonRun.out);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0]["antenna"], "CHOKE_RING      SCIS");
  EXPECT_EQ(points[0]["table"], "ALPHA");
  EXPECT_NEAR(points[0]["corrections"]["G02"].get<double>(), 0.11, 1e-9);
}

TEST(BatchPccTest, AnUnknownAntennaOrADirectionOutsideSkipsItsLine) {
  const ProgramRun run = RunRows({}, "NO SUCH ANTENNA,45,0\nTESTANT1        NONE,95,0\n45,0\n"
                                     "TESTANT1        NONE,90,0\nNO SUCH ANTENNA,30,0\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Lines(run.out), std::vector<std::string>{"TESTANT1        NONE  90.00  0.00  0.100000  0.120000"}) << run.out;
  for (const char* said : {"rows.csv:1: no antenna \"NO SUCH ANTENNA\" found by alias",
                           "rows.csv:2: elevation 95.00 deg is outside the calibration",
                           "rows.csv:3: the line names no antenna, and the command line gives none",
                           "rows.csv:5: no antenna \"NO SUCH ANTENNA\"",
                           "rows.csv: 4 of 5 lines were left out"}) {
    EXPECT_NE(run.err.find(said), std::string::npos) << said << " in:\n" << run.err;
  }
}

// --variation gives the interpolated variation alone (TESTANT1 NONE in
// ALPHA: (90 - e) / 10 mm on G01, (90 - e) / 5 mm on G02), and --offset
// each frequency's offset vector, in millimetres as the table gives them.
TEST(BatchPccTest, VariationAndOffsetOptions) {
  const ProgramRun run = RunAntfac({"--json", "--db", FixturePath("db").string(), "pcc", kAntenna, "--el", "45",
                                    "--az", "0", "--variation", "--offset"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json document = nlohmann::json::parse(run.out);
  EXPECT_NEAR(document["variations"]["G01"].get<double>(), 0.0045, 1e-9);
  EXPECT_NEAR(document["variations"]["G02"].get<double>(), 0.009, 1e-9);
  EXPECT_FALSE(document.contains("corrections")) << document;
  EXPECT_EQ(document["offsets_mm"], nlohmann::json::parse(R"({"G01": {"north": 10.0, "east": 0.0, "up": 100.0},
                                                              "G02": {"north": 0.0, "east": 5.0, "up": 120.0}})"));
  const ProgramRun offsets = RunAntfac({"--db", FixturePath("db").string(), "pcc", kAntenna, "--offset"});
  ASSERT_EQ(offsets.status, 0) << offsets.err;
  EXPECT_EQ(offsets.out, "TESTANT1        NONE, table \"ALPHA\":\n"
                         "G01 offset north 10.00 east 0.00 up 100.00 mm\n"
                         "G02 offset north 0.00 east 5.00 up 120.00 mm\n");
}

}  // namespace
}  // namespace programtest
