// The checker of the include rule on includes made up for it: what it lets
// pass, what it reports and how, and which includes pass the include roots
// by a relative path.
#include "tests/architecture/LayerRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using architecture::Breaches;
using architecture::Include;
using architecture::LayerRules;
using architecture::RelativeCrossings;

// Three layers, top to bottom.
const LayerRules kRules = {{"top", {"middle", "base"}}, {"middle", {"base"}}, {"base", {}}};

// Sets name and target to the same text, as for an include written from the tree root. The members
// quoted and besideIncluder keep their defaults; the tests below count on these meaning quotes and
// not found beside the includer.
Include Line(const std::string& file, int line, const std::string& target) {
  Include include;
  include.file = file;
  include.line = line;
  include.name = target;
  include.target = target;
  return include;
}

struct BreachCase {
  const char* label;
  Include include;
  const char* breach;  // the report, or null when the include is allowed
};

// Lets GoogleTest show the label in its messages rather than the raw bytes of the struct.
void PrintTo(const BreachCase& c, std::ostream* out) { *out << c.label; }

class BreachTest : public ::testing::TestWithParam<BreachCase> {};

// With a single include the result is either empty or exactly one line, so comparing whole vectors
// checks the count and the full wording together.
TEST_P(BreachTest, ReportsExactlyTheIncludesTheRulesDoNotAllow) {
  const BreachCase& c = GetParam();
  const std::vector<std::string> breaches = Breaches(kRules, {c.include});
  if (c.breach == nullptr) {
    // front() is reached only on failure, when there is a breach to show.
    EXPECT_TRUE(breaches.empty()) << breaches.front();
  } else {
    EXPECT_EQ(breaches, std::vector<std::string>{c.breach});
  }
}

// Edges are not followed in steps: top may include base because its own row names base, not
// because middle's row does. WithinOneArea passes although base has an empty row, since equal
// areas are never looked up. An area without a row may be neither entered, as tests shows, nor
// left, as other shows.
INSTANTIATE_TEST_SUITE_P(
    Table, BreachTest,
    ::testing::Values(
        BreachCase{"WithinOneArea", Line("base/A.cpp", 1, "base/sub/B.h"), nullptr},
        BreachCase{"DownOneLayer", Line("middle/M.cpp", 2, "base/B.h"), nullptr},
        BreachCase{"DownTwoLayers", Line("top/T.cpp", 3, "base/B.h"), nullptr},
        BreachCase{"UpOneLayer", Line("base/B.cpp", 7, "middle/M.h"),
                   "base/B.cpp:7: #include \"middle/M.h\" reaches middle/M.h: base may not "
                   "include middle"},
        BreachCase{"UpFromAHeader", Line("middle/M.h", 4, "top/T.h"),
                   "middle/M.h:4: #include \"top/T.h\" reaches top/T.h: middle may not include "
                   "top"},
        BreachCase{"ToAnAreaWithoutARow", Line("top/T.cpp", 5, "tests/Fake.h"),
                   "top/T.cpp:5: #include \"tests/Fake.h\" reaches tests/Fake.h: top may not "
                   "include tests"},
        BreachCase{"FromAnAreaWithoutARow", Line("other/O.cpp", 6, "base/B.h"),
                   "other/O.cpp:6: #include \"base/B.h\" reaches base/B.h: other may not include "
                   "base"},
        BreachCase{"ReachesNothing", Line("top/T.cpp", 11, ""),
                   "top/T.cpp:11: #include \"\" reaches no file or folder of the source tree"}),
    [](const ::testing::TestParamInfo<BreachCase>& caseInfo) {
      // Used in the test's name, so labels must stay unique and free of spaces and punctuation.
      return std::string(caseInfo.param.label);
    });

// Clearing quoted changes the delimiters in the report and nothing else: base to top is a breach
// either way.
TEST(LayerRulesTest, ABracketedIncludeIsReportedAsWritten) {
  Include include = Line("base/B.cpp", 12, "top/T.h");
  include.quoted = false;
  EXPECT_EQ(Breaches(kRules, {include}),
            std::vector<std::string>{
                "base/B.cpp:12: #include <top/T.h> reaches top/T.h: base may not include top"});
}

// The second include stays within base, so three includes give two reports, and the later one must
// close up behind the first.
TEST(LayerRulesTest, EveryBreachIsReportedInTheOrderOfTheIncludes) {
  const std::vector<std::string> breaches = Breaches(
      kRules, {Line("base/B.cpp", 1, "top/T.h"), Line("base/B.cpp", 2, "base/C.h"),
               Line("middle/M.cpp", 3, "top/T.h")});
  ASSERT_EQ(breaches.size(), 2u);
  // rfind with position 0 can match only at the start of the text, so a result of 0 means the
  // report begins with this file and line.
  EXPECT_EQ(breaches[0].rfind("base/B.cpp:1:", 0), 0u) << breaches[0];
  EXPECT_EQ(breaches[1].rfind("middle/M.cpp:3:", 0), 0u) << breaches[1];
}

// Here the name differs from the target, because it is written from the including file's folder:
// "../top/T.h" in base/B.cpp reaches top/T.h. Line sets both to the target, so the name has to be
// replaced afterwards.
Include Beside(const std::string& file, int line, const std::string& name,
               const std::string& target) {
  Include include = Line(file, line, target);
  include.name = name;
  include.besideIncluder = true;
  return include;
}

// Two of the four includes are expected back. The third is found beside its includer but stays in
// base, and the fourth crosses areas without the flag that Beside sets.
TEST(LayerRulesTest, NamesOnlyTheRelativeIncludesThatLeaveTheirArea) {
  const std::vector<Include> includes = {
      Beside("base/B.cpp", 1, "../top/T.h", "top/T.h"),      // upwards
      Beside("top/T.cpp", 2, "../base/B.h", "base/B.h"),     // an allowed edge, all the same
      Beside("base/B.cpp", 3, "sub/S.h", "base/sub/S.h"),    // within its area
      Line("base/B.cpp", 4, "top/T.h")};                     // from a root: Breaches' part
  // The parentheses around the expected vector keep the preprocessor from splitting the macro's
  // argument at the comma between its two texts.
  EXPECT_EQ(RelativeCrossings(includes),
            (std::vector<std::string>{
                "base/B.cpp:1: #include \"../top/T.h\" reaches top/T.h: base reaches top past "
                "the include roots",
                "top/T.cpp:2: #include \"../base/B.h\" reaches base/B.h: top reaches base past "
                "the include roots"}));
}

}  // namespace
