// plot: the SVG that the program writes is one that a standard renderer
// (rsvg-convert from librsvg) turns into a PNG image, for an antenna of the
// fixture database and one of the real NGS file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "tests/program/PngImage.h"
#include "tests/program/ProgramRunner.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TestPlatform.h"

namespace programtest {
namespace {

// Binary mode keeps line-end bytes as they are, which the PNG signature and the compressed data
// need. A file that cannot be opened gives an empty string, so the failure shows in the caller's
// checks.
std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// `name` becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The other two own their text because FixturePath(...).string() is a temporary, to
// which a plain pointer would dangle.
struct PlotCase {
  const char* name;
  std::string database;
  std::string antenna;
};

// googletest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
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
  // The panels are named by the frequencies' codes.
  EXPECT_NE(document.find(">Frequency G01<"), std::string::npos);
  EXPECT_NE(document.find(">Frequency G02<"), std::string::npos);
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

// The second case reads a file installed with rtklib and has no skip, so the machine must have it
// at this path.
INSTANTIATE_TEST_SUITE_P(
    Plots, PlotTest,
    testing::Values(PlotCase{"fixture", FixturePath("db").string(), "CHOKE_RING      SCIS"},
                    PlotCase{"real_ngs_file", "/usr/share/rtklib/ngs_abs.pcv", "AERAT2775_159   NONE"}),
    [](const testing::TestParamInfo<PlotCase>& testParam) { return std::string(testParam.param.name); });

// The plot's parts, each rendered alone by rsvg-convert (--export-id) and
// looked at pixel by pixel: the offsets are drawn text, and each frequency's
// elevation profile is drawn in its colour.
class PlotPartsTest : public testing::Test {
 protected:
  // googletest does not run a test's body after a skip in SetUp, so on Windows this also leaves
  // out the tests here that only search the SVG text.
  void SetUp() override {
    if (testsupport::kOnWindows) {
      GTEST_SKIP() << "the parts are rendered by rsvg-convert, a Linux program, which a Windows process cannot start";
    }
  }
  // The SVG of `antenna` in the database's current (or auto) table.
  std::string Plot(const std::string& database, const std::string& antenna) {
    const ProgramRun plot = RunAntfac(
        {"--db", database, "--table", "auto", "plot", antenna, "--out", svg_.string()});
    // An ASSERT cannot stand here, because it returns without a value and this function returns a
    // string; the test goes on after a failure.
    EXPECT_EQ(plot.status, 0) << plot.err;
    return ReadWhole(svg_);
  }
  // The pixels of the element with `id` alone; nothing when rsvg-convert
  // finds no such element.
  std::optional<PngImage> Render(const std::string& id) {
    // The id is in the file name, so two parts rendered in one test do not overwrite each other.
    // Plot must have run first, as it writes the SVG read here.
    const std::filesystem::path png = scratch_.Path() / (id + ".png");
    const ProgramRun render =
        RunExecutable(RSVG_CONVERT, {"--format=png", "--export-id=" + id, "--output", png.string(), svg_.string()});
    // Any failure of the renderer ends up here, not only a missing id, so a test that expects
    // nothing should also show that another part does render.
    if (render.status != 0) return std::nullopt;
    return DecodePng(ReadWhole(png));
  }

  // Must stay declared before `svg_`, whose initializer calls Path() on it; members are
  // initialized in order of declaration.
  testsupport::ScratchDirectory scratch_;
  std::filesystem::path svg_ = scratch_.Path() / "plot.svg";
};

TEST_F(PlotPartsTest, TitleBlockHasTheTableCalibrationAndOffsets) {
  const std::string document = Plot(FixturePath("db").string(), "CR-SCIS");
  EXPECT_NE(document.find("CHOKE_RING      SCIS  (table ALPHA)"), std::string::npos);
  EXPECT_NE(document.find("calibration: FIX (  1) 24/01/01"), std::string::npos);
  EXPECT_NE(document.find("G01: phase-centre offset north 0.50 east -0.50 up 90.00 mm"), std::string::npos);
  EXPECT_NE(document.find("G02: phase-centre offset north 0.00 east 0.00 up 110.00 mm"), std::string::npos);
  const std::optional<PngImage> offsets = Render("offsets");
  ASSERT_TRUE(offsets);
  EXPECT_GT(offsets->width, 300) << "two lines of offsets are wider than this";
  EXPECT_GT(offsets->CountInk(), 500) << "the offsets are drawn";
}

// With a tolerance of 40 no pixel can count for both colours: their red values, 31 and 217, lie
// 186 apart. The tolerance still admits the slightly blended pixels at a line's edges.
TEST_F(PlotPartsTest, EachFrequencyHasItsElevationProfile) {
  Plot(FixturePath("db").string(), "CR-SCIS");
  const std::optional<PngImage> first = Render("profile-1");
  const std::optional<PngImage> second = Render("profile-2");
  ASSERT_TRUE(first && second);
  EXPECT_GT(first->CountNear(0x1f, 0x4e, 0x9c, 40), 200) << "frequency 1's line in its colour";
  EXPECT_GT(second->CountNear(0xd9, 0x64, 0x1e, 40), 200) << "frequency 2's line in its colour";
  EXPECT_EQ(first->CountNear(0xd9, 0x64, 0x1e, 40), 0) << "profile-1 is frequency 1 alone";
  // The fixture's first frequency falls to -4 mm at 10 degrees and rises
  // to +1.5 mm near 65: its line spans most of the chart's height.
  EXPECT_GT(first->height, 250);
}

TEST_F(PlotPartsTest, AzimuthTicksAreLabelled) {
  const std::string document = Plot(FixturePath("db").string(), "CR-SCIS");
  // The angle brackets tie each label to the whole text of an element, so ">N<" is not satisfied
  // by an N inside a word.
  for (const char* label : {">120&#176;<", ">210&#176;<", ">330&#176;<", ">N<", ">E<", ">S<", ">W<"}) {
    EXPECT_NE(document.find(label), std::string::npos) << label;
  }
}

TEST_F(PlotPartsTest, AMissingFrequencyIsSaidAndNotDrawn) {
  const std::string document = Plot(FixturePath("twotables").string(), "SINGLEL1");
  // The table's second frequency, by its code, in the heading of its panel,
  // which says it is absent, and in the offsets.
  EXPECT_NE(document.find(">Frequency G02<"), std::string::npos);
  EXPECT_NE(document.find(">not in the calibration</text>"), std::string::npos);
  EXPECT_NE(document.find(">G02: not in the calibration</text>"), std::string::npos);
  EXPECT_TRUE(Render("profile-1"));
  EXPECT_FALSE(Render("profile-2")) << "no line for a frequency the model lacks";
}

// Only the final ending counts, so "plot.svg.png" is refused too. The status is 2 for a bad
// argument, against 1 in the tests below, where the name is acceptable but the plot cannot be
// made.
TEST(PlotErrorTest, OutputThatIsNotSvgIsRefusedAndNotWritten) {
  const testsupport::ScratchDirectory scratch;
  for (const char* name : {"plot.png", "plot.svg.png", "plot", "plot.sv"}) {
    const std::filesystem::path out = scratch.Path() / name;
    const ProgramRun run = RunAntfac({"--db", FixturePath("db").string(), "plot", "CR-SCIS", "--out", out.string()});
    EXPECT_EQ(run.status, 2) << name;
    EXPECT_NE(run.err.find("plot writes SVG, so the name must end in .svg"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(out)) << name;
  }
}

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
  EXPECT_NE(run.err.find("has no phase-centre calibration in any table"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace programtest
