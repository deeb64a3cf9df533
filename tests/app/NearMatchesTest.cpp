// The program's near-match rules and list patterns, called directly: the
// edit distance, "did you mean", the split of IGS names, the near antennas
// of a name that a database lacks, and --match patterns.
#include <gtest/gtest.h>

#include "host/app/NamePattern.h"
#include "host/app/NearMatches.h"

namespace apptest {
namespace {

// One row of the distance table: two words and the number of edits between them. The rows hold
// string literals, so copying a case into the parameter generator leaves the pointers valid.
struct DistanceCase {
  const char* a;
  const char* b;
  std::size_t distance;
};

class EditDistanceTest : public testing::TestWithParam<DistanceCase> {};

TEST_P(EditDistanceTest, CountsEditsIgnoringCase) {
  EXPECT_EQ(app::EditDistance(GetParam().a, GetParam().b), GetParam().distance);
  // With the arguments swapped an insertion becomes a deletion, so each row checks both directions
  // at the same cost.
  EXPECT_EQ(app::EditDistance(GetParam().b, GetParam().a), GetParam().distance) << "symmetric";
}

// "shwo" would cost 2 if only insertions, deletions and substitutions counted. "kitten" to
// "sitting" takes k to s, e to i and an added g, hence 3, and an empty word costs the length of
// the other.
INSTANTIATE_TEST_SUITE_P(Distances, EditDistanceTest,
                         testing::Values(DistanceCase{"show", "show", 0}, DistanceCase{"SHOW", "show", 0},
                                         DistanceCase{"shwo", "show", 1},  // a swap is one edit
                                         DistanceCase{"sho", "show", 1}, DistanceCase{"", "list", 4},
                                         DistanceCase{"kitten", "sitting", 3},
                                         DistanceCase{"--methd", "--method", 1}));

// The limit grows with the word typed: "shwo" has four letters, a third of which allows one edit,
// and the swap to "show" uses just that. A result that tests false means that no candidate was
// near enough.
TEST(DidYouMeanTest, NearestCandidateWithinAThirdOfTheLength) {
  const std::vector<std::string> commands = {"show", "list", "slant", "convert", "pcc", "tables"};
  EXPECT_EQ(app::DidYouMean("shwo", commands), "show");
  EXPECT_EQ(app::DidYouMean("tabels", commands), "tables");
  EXPECT_EQ(app::DidYouMean("slnat", commands), "slant");
  EXPECT_FALSE(app::DidYouMean("frobnicate", commands)) << "too far from every command";
  // A third of two letters is less than one edit, so such a short word gets a suggestion only if
  // it already equals a candidate.
  EXPECT_FALSE(app::DidYouMean("xy", commands));
}

struct SplitCase {
  const char* name;
  const char* model;
  const char* radome;
};

class SplitIgsNameTest : public testing::TestWithParam<SplitCase> {};

// Both parts come back without the padding between them, and the radome is empty when the name's
// last word is not taken as one.
TEST_P(SplitIgsNameTest, ModelAndRadome) {
  const app::IgsNameParts parts = app::SplitIgsName(GetParam().name);
  EXPECT_EQ(parts.model, GetParam().model);
  EXPECT_EQ(parts.radome, GetParam().radome);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SplitIgsNameTest,
    testing::Values(SplitCase{"LEIAR25.R3      LEIT", "LEIAR25.R3", "LEIT"},
                    SplitCase{"LEIAR25.R3 SCIT", "LEIAR25.R3", "SCIT"},
                    SplitCase{"LEIAR25.R3", "LEIAR25.R3", ""},
                    SplitCase{"Unknown Ext", "Unknown Ext", ""},      // "Ext" is no radome code
                    SplitCase{"testant1 none", "testant1", "none"},   // typed in lower case
                    SplitCase{"  AOAD/M_T        NONE  ", "AOAD/M_T", "NONE"}));

// "LEIAR25.R3" has 10 characters, so 6 blanks bring the radome to column 17.
TEST(JoinIgsNameTest, PadsTheModelToSixteenColumns) {
  EXPECT_EQ(app::JoinIgsName("LEIAR25.R3", "NONE"), "LEIAR25.R3      NONE");
}

// Order matters here: NONE stands before LEIT for LEIAR25.R3, so a result sorted by name would
// differ from one in database order.
const std::vector<std::string> kDatabase = {"Unknown Ext",          "LEIAR25.R3      NONE",
                                            "LEIAR25.R3      LEIT", "LEIAR20         NONE",
                                            "TRM59800.00     SCIS", "TRM59800.00     NONE",
                                            "TRM59900.00     SCIS"};

TEST(NearAntennasTest, MissingRadomeListsTheModelsRadomesInDatabaseOrder) {
  const app::NearAntennas near = app::FindNearAntennas("LEIAR25.R3      SCIT", kDatabase);
  EXPECT_EQ(near.sameModel, (std::vector<std::string>{"LEIAR25.R3      NONE", "LEIAR25.R3      LEIT"}));
  // A name already given under sameModel must not appear a second time among the close ones. The
  // loop also passes when close is empty.
  for (const std::string& name : near.close) EXPECT_EQ(name.find("LEIAR25.R3"), std::string::npos) << name;
}

TEST(NearAntennasTest, ModelIsComparedWithoutCase) {
  const app::NearAntennas near = app::FindNearAntennas("leiar25.r3 SCIT", kDatabase);
  EXPECT_EQ(near.sameModel.size(), 2u);
}

TEST(NearAntennasTest, CaseAndBlanksRankBeforeEdits) {
  const app::NearAntennas near = app::FindNearAntennas("trm59800.00 scis", kDatabase);
  // The SCIS entry has this model too, but it is the requested name itself apart from case and
  // blanks, so it is expected in close instead.
  EXPECT_EQ(near.sameModel, std::vector<std::string>{"TRM59800.00     NONE"});
  // Stops the test here on a wrong size, since the lines below index both elements.
  ASSERT_EQ(near.close.size(), 2u);
  EXPECT_EQ(near.close[0], "TRM59800.00     SCIS");  // the same but for case and blanks
  EXPECT_EQ(near.close[1], "TRM59900.00     SCIS");  // then the nearest by edits
}

// The NONE entry of TRM59800.00 is left out: one edit in the model and four in the radome make
// five.
TEST(NearAntennasTest, SmallEditsBestFirstAndFarNamesLeftOut) {
  const app::NearAntennas near = app::FindNearAntennas("TRM59801.00     SCIS", kDatabase);
  ASSERT_EQ(near.close.size(), 2u);
  EXPECT_EQ(near.close[0], "TRM59800.00     SCIS");  // one edit
  EXPECT_EQ(near.close[1], "TRM59900.00     SCIS");  // two edits
  EXPECT_TRUE(app::FindNearAntennas("ZZZZZZZZ        NONE", kDatabase).close.empty());
}

struct PatternCase {
  const char* pattern;
  const char* name;
  bool matches;
};

// Names the case, so that GoogleTest does not print the struct's bytes
// (its padding among them, which valgrind reports as uninitialised).
void PrintTo(const PatternCase& c, std::ostream* out) { *out << c.pattern << " / " << c.name; }

class NamePatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(NamePatternTest, ContainsWithWildcardsIgnoringCase) {
  EXPECT_EQ(app::NamePattern(GetParam().pattern).Matches(GetParam().name), GetParam().matches);
}

// The pattern may match anywhere in the name, and its blanks count: "R3 " needs the blank after
// R3. The last row has no b to find, so a matcher that retried every split of the a's among the
// stars would do much needless work before failing.
INSTANTIATE_TEST_SUITE_P(
    Patterns, NamePatternTest,
    testing::Values(PatternCase{"leiar", "LEIAR25.R3      LEIT", true},
                    PatternCase{"R3 ", "LEIAR25.R3      LEIT", true},
                    PatternCase{"LEIAR25*LEIT", "LEIAR25.R3      LEIT", true},
                    PatternCase{"LEIAR25*NONE", "LEIAR25.R3      LEIT", false},
                    PatternCase{"AR2?.R3", "LEIAR25.R3      LEIT", true},
                    PatternCase{"AR2?.R4", "LEIAR25.R3      LEIT", false},
                    PatternCase{"", "anything", true},
                    PatternCase{"*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false}));

}  // namespace
}  // namespace apptest
