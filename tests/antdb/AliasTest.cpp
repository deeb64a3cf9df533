// Alias resolution: explicit aliases and RINEX names, exact first, then the
// normalised form (blank runs, case, a missing NONE radome), never an
// ambiguous one, and never more than 20 bytes of the alias read.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "AntdbTestSupport.h"
#include "tests/support/ScratchDirectory.h"

namespace antdb_test {
namespace {

struct AliasCase {
  const char* alias;
  const char* databaseName;  // nullptr: must not resolve
};

// Describes the case in test listings: the alias and what it resolves to.
void PrintTo(const AliasCase& c, std::ostream* out) {
  *out << "\"" << c.alias << "\" -> " << (c.databaseName ? c.databaseName : "no antenna");
}

class Alias : public testing::TestWithParam<AliasCase> {
 protected:
  void SetUp() override { ASSERT_EQ(PcvOpen(Fixture("catalogue").c_str()), 0); }
};

TEST_P(Alias, Resolves) {
  const AliasCase& c = GetParam();
  char name[kAntennaNameSize + 8];
  std::memset(name, 0x5A, sizeof name);
  const int result = PcvResolveAlias(c.alias, name);
  if (c.databaseName == nullptr) {
    EXPECT_NE(result, 0) << "\"" << c.alias << "\" resolved to \"" << name << "\"";
    return;
  }
  ASSERT_EQ(result, 0) << "\"" << c.alias << "\"";
  EXPECT_STREQ(name, c.databaseName);
  for (size_t i = kAntennaNameSize; i < sizeof name; ++i) ASSERT_EQ(name[i], 0x5A) << "wrote byte " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, Alias,
    testing::Values(AliasCase{"TEST1", "TSTNGS1         NONE"},                 // explicit alias
                    AliasCase{"TSTAZI          TSTR", "Survey Only TSTAZI"},    // RINEX name
                    AliasCase{"TSTNOAZI        NONE", "TSTNOAZI        NONE"},  // table-only RINEX name
                    AliasCase{"TSTAZI TSTR", "Survey Only TSTAZI"},             // one blank
                    AliasCase{"  tstazi   tstr ", "Survey Only TSTAZI"},        // blanks and case
                    AliasCase{"TSTNOAZI", "TSTNOAZI        NONE"},              // blank radome
                    AliasCase{"TSTNGS1", "TSTNGS1         NONE"},               // not TSTNGS1 RADM
                    AliasCase{"test1", "TSTNGS1         NONE"},
                    AliasCase{"CUSTOM ALIAS", "Custom Antenna"},
                    AliasCase{"TSTAZI          TSTRXYZ", "Survey Only TSTAZI"},  // 20 bytes read
                    AliasCase{"SHARED", nullptr},                               // two antennas
                    AliasCase{"shared", nullptr},
                    AliasCase{"TSTAZI          TSTX", nullptr},
                    AliasCase{"Test one", nullptr},  // a Survey name is no alias
                    AliasCase{"", nullptr}),
    [](const testing::TestParamInfo<AliasCase>& param) { return "Case" + std::to_string(param.index); });

TEST(AliasNormalisation, ExactMatchWinsAndANormalisedTieIsAmbiguous) {
  testsupport::ScratchDirectory dir;
  dir.Write("antennas.toml",
            "[[antenna]]\nname = \"A\"\nnumber = 1\naliases = [\"ab c\"]\n"
            "[[antenna]]\nname = \"B\"\nnumber = 2\naliases = [\"AB C\"]\n");
  ASSERT_EQ(PcvOpen(dir.Path().string().c_str()), 0);
  char name[kAntennaNameSize];
  ASSERT_EQ(PcvResolveAlias("ab c", name), 0);
  EXPECT_STREQ(name, "A");
  ASSERT_EQ(PcvResolveAlias("AB C", name), 0);
  EXPECT_STREQ(name, "B");
  EXPECT_NE(PcvResolveAlias("ab  c", name), 0);
  EXPECT_NE(PcvResolveAlias("Ab C", name), 0);
}

// A catalogue alias that holds a NUL byte: a looked-up text ends at its
// NUL, so neither the alias's start nor its start normalised reaches it.
TEST(AliasNormalisation, AnAliasHoldingANulByteIsNeverReached) {
  testsupport::ScratchDirectory dir;
  dir.Write("antennas.toml", "[[antenna]]\nname = \"A\"\nnumber = 1\naliases = [\"ab\\u0000  cd\", \"OTHER\"]\n");
  ASSERT_EQ(PcvOpen(dir.Path().string().c_str()), 0);
  char name[kAntennaNameSize];
  ASSERT_EQ(PcvResolveAlias("other", name), 0);  // the catalogue's other alias stands
  EXPECT_STREQ(name, "A");
  EXPECT_NE(PcvResolveAlias("ab", name), 0);
  EXPECT_NE(PcvResolveAlias("AB", name), 0);
  EXPECT_NE(PcvResolveAlias("ab  cd", name), 0);
}

// An alias that two antennas hold exactly is reported once, at the
// catalogue, and resolves to neither; aliases that share only their
// normalised form are no such fault. The exact text is looked at for the
// forms that several antennas share and for aliases without a form.
struct SharedAliasCase {
  const char* label;
  const char* antennas;  // [[antenna]] tables of the catalogue
  const char* alias;     // looked up; null: nothing a lookup can reach
  bool reported;
};

void PrintTo(const SharedAliasCase& c, std::ostream* out) { *out << c.label; }

class SharedAlias : public testing::TestWithParam<SharedAliasCase> {};

TEST_P(SharedAlias, IsReportedAndResolvesToNeither) {
  const SharedAliasCase& c = GetParam();
  testsupport::ScratchDirectory dir;
  dir.Write("antennas.toml", c.antennas);
  dir.Write("table.pcv", ReadFile(Fixture("variants.pcv")));
  ASSERT_EQ(PcvOpen(dir.Path().string().c_str()), 0);
  const std::vector<antdb::Diagnostic> diagnostics = antdb::OpenDiagnostics();
  EXPECT_EQ(HasDiagnostic(diagnostics, "antennas.toml", -1, "belongs to both"), c.reported) << Describe(diagnostics);
  char name[kAntennaNameSize];
  if (c.alias != nullptr) {
    EXPECT_EQ(PcvResolveAlias(c.alias, name) != 0, c.reported) << c.alias;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, SharedAlias,
    testing::Values(
        SharedAliasCase{"TwoCatalogueAliases",
                        "[[antenna]]\nname = \"A\"\nnumber = 1\naliases = [\"twin\"]\n"
                        "[[antenna]]\nname = \"B\"\nnumber = 2\naliases = [\"twin\"]\n",
                        "twin", true},
        SharedAliasCase{"ACatalogueAliasAndATableAntennasRinexName",
                        "[[antenna]]\nname = \"A\"\nnumber = 1\naliases = [\"TSTNGS2         NONE\"]\n",
                        "TSTNGS2         NONE", true},
        SharedAliasCase{"TwoAliasesHoldingANulByte",
                        "[[antenna]]\nname = \"A\"\nnumber = 1\naliases = [\"ab\\u0000cd\"]\n"
                        "[[antenna]]\nname = \"B\"\nnumber = 2\naliases = [\"ab\\u0000cd\"]\n",
                        nullptr, true},
        SharedAliasCase{"TwoAliasesOfOneNormalisedForm",
                        "[[antenna]]\nname = \"A\"\nnumber = 1\naliases = [\"ab c\"]\n"
                        "[[antenna]]\nname = \"B\"\nnumber = 2\naliases = [\"AB C\"]\n",
                        "ab c", false}),
    [](const testing::TestParamInfo<SharedAliasCase>& row) { return std::string(row.param.label); });

// A name lookup right after an alias resolution (the two calls of an alias
// lookup) delivers what the same lookup delivers on its own, whether it asks
// for the resolved name or another, in the null naming system or in one
// where another antenna carries the resolved name.
struct AfterAliasCase {
  const char* label;
  const char* system;  // null: no naming system
  const char* name;
  int number;  // of the antenna delivered; 0: not found
};

void PrintTo(const AfterAliasCase& c, std::ostream* out) { *out << c.label; }

class LookupAfterAlias : public testing::TestWithParam<AfterAliasCase> {
 protected:
  void SetUp() override {
    dir_.Write("antennas.toml",
               "[[antenna]]\nname = \"FIRST ANTENNA\"\nnumber = 1\naliases = [\"ONE\"]\n"
               "[[antenna]]\nname = \"SECOND ANTENNA\"\nnumber = 2\nnames = { Survey = \"FIRST ANTENNA\" }\n");
    ASSERT_EQ(PcvOpen(dir_.Path().string().c_str()), 0);
  }

 private:
  testsupport::ScratchDirectory dir_;
};

TEST_P(LookupAfterAlias, DeliversWhatTheLookupAloneDelivers) {
  const AfterAliasCase& c = GetParam();
  const auto alone = Find(c.system, c.name);
  char resolved[kAntennaNameSize];
  ASSERT_EQ(PcvResolveAlias("ONE", resolved), 0);
  ASSERT_STREQ(resolved, "FIRST ANTENNA");
  const auto afterAlias = Find(c.system, c.name);
  ASSERT_EQ(afterAlias.has_value(), c.number != 0);
  ASSERT_EQ(alone.has_value(), c.number != 0);
  if (c.number == 0) return;
  EXPECT_EQ(afterAlias->number, c.number);
  EXPECT_EQ(std::memcmp(&*afterAlias, &*alone, sizeof *alone), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, LookupAfterAlias,
    testing::Values(AfterAliasCase{"TheResolvedName", nullptr, "FIRST ANTENNA", 1},
                    AfterAliasCase{"AnotherName", nullptr, "SECOND ANTENNA", 2},
                    AfterAliasCase{"AnAbsentName", nullptr, "THIRD ANTENNA", 0},
                    AfterAliasCase{"APrefixOfTheResolvedName", nullptr, "FIRST", 0},
                    AfterAliasCase{"TheResolvedNameAsAnothersSurveyName", "Survey", "FIRST ANTENNA", 2},
                    AfterAliasCase{"TheResolvedNameInASystemItIsNotIn", "Velloran", "FIRST ANTENNA", 0}),
    [](const testing::TestParamInfo<AfterAliasCase>& row) { return std::string(row.param.label); });

}  // namespace
}  // namespace antdb_test
