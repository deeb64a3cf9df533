// plot: the SVG that the program writes is one that a standard renderer
// (rsvg-convert from librsvg) turns into a PNG image, for an antenna of the
// fixture database and one of the real NGS file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/program/ProgramRunner.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TestPlatform.h"

namespace programtest {
namespace {

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct PlotCase {
  const char* name;
  std::string database;
  std::string antenna;
};

std::ostream& operator<<(std::ostream& out, const PlotCase& c) { return out << c.name; }

class PlotTest : public testing::TestWithParam<PlotCase> {};

TEST_P(PlotTest, SvgRendersToAPng) {
  const testsupport::ScratchDirectory scratch;
  const std::filesystem::path svg = scratch.Path() / "plot.svg";
  const std::filesystem::path png = scratch.Path() / "plot.png";
  const ProgramRun plot = RunAntfac(
      {"--db", GetParam().database, "plot", "--by", "name", GetParam().antenna, "--out", svg.string()});
  ASSERT_EQ(plot.status, 0) << plot.err;
  EXPECT_NE(plot.out.find("wrote " + svg.string()), std::string::npos) << plot.out;

  const std::string document = ReadWhole(svg);
  EXPECT_NE(document.find("First frequency"), std::string::npos);
  EXPECT_NE(document.find("Second frequency"), std::string::npos);
  EXPECT_NE(document.find("60&#176;"), std::string::npos) << "elevation rings are labelled";
  EXPECT_NE(document.find("PCV, mm"), std::string::npos) << "the colour scale is there";

  if (testsupport::kOnWindows) {
    GTEST_SKIP() << "the SVG renderer rsvg-convert is a Linux program, which a Windows process cannot start";
  }
  const ProgramRun render = RunExecutable(RSVG_CONVERT, {"--format=png", "--output", png.string(), svg.string()});
  ASSERT_EQ(render.status, 0) << render.err;
  const std::string image = ReadWhole(png);
  ASSERT_GT(image.size(), 1000u);
  EXPECT_EQ(image.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

INSTANTIATE_TEST_SUITE_P(
    Plots, PlotTest,
    testing::Values(PlotCase{"fixture", FixturePath("db").string(), "CHOKE_RING      SCIS"},
                    PlotCase{"real_ngs_file", "/usr/share/rtklib/ngs_abs.pcv", "AERAT2775_159   NONE"}),
    [](const testing::TestParamInfo<PlotCase>& testParam) { return std::string(testParam.param.name); });

TEST(PlotErrorTest, UnwritableFileIsExitStatusOne) {
  const ProgramRun run = RunAntfac({"--db", FixturePath("db").string(), "plot", "CR-SCIS", "--out",
                                    "/no/such/directory/plot.svg"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot write /no/such/directory/plot.svg"), std::string::npos) << run.err;
}

TEST(PlotErrorTest, AntennaWithoutVariationsIsExitStatusOne) {
  const testsupport::ScratchDirectory scratch;
  const ProgramRun run = RunAntfac({"--db", FixturePath("db").string(), "plot", "--by", "name", "BASE_PLATE", "--out",
                                    (scratch.Path() / "p.svg").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("has no phase-centre variations"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace programtest
