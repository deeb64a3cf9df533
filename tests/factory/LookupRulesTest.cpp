// The factory's lookups (operations 3 to 8) against the recording fake and a
// small database behind it. Every test gives back what it received, and the
// fixture checks afterwards that no lookup left a reference in the cache.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "antenna/AntennaCache.h"
#include "factory/CAntennaFac.h"
#include "binding/PcvOperations.h"
#include "platform/CodePage.h"
#include "tests/antenna/CAntennaProbe.h"
#include "tests/factory/FakeAntennaDatabase.h"
#include "tests/fake/FakeLibrary.h"

namespace {

using pcvfake::FakeLibrary;
using pcvfake::MakeRecord;

// Deleter for the smart pointers below. Antennas are shared and counted, so a test hands its
// reference back with Release instead of deleting the object. unique_ptr skips the deleter for
// null, so a failed lookup can be wrapped without a check.
struct Releaser {
  void operator()(NyUnknown* object) const { object->Release(); }
};
using AntennaPtr = std::unique_ptr<NyAntenna, Releaser>;
using IteratorPtr = std::unique_ptr<NyAntIter, Releaser>;

// The database of these tests. Antenna numbers are their keys in the cache.
enum : int {
  // The values must stay distinct and non-negative: each one is an index into the cache, and
  // FoundNumber uses -1 for "nothing found".
  kUnknownExt = 1,
  kTrmNone = 5,
  kTrmTzgd = 6,
  kLeiar25 = 7,
  kLeiar25Leit = 8,
  kBadSuffix = 9,
  kOnlySuffix = 10,
  kShortName = 11,
  kEmptyName = 12,
  kTrmBare = 13,
  kRinexAlias = 14,
};

// 11 bytes of name, five blanks and a four-byte suffix make exactly 20 bytes, so the alias
// lookup's cut at 20 leaves this name whole.
const char kTrmNoneName[] = "TRM55971.00     NONE";

std::string NameOf(NyAntenna* antenna) {
  char name[64];
  antenna->GetText(kTextName, name, sizeof name);
  return name;
}

// The cast holds only for antennas made by this factory, whose objects are CAntenna. The pointer
// must not be null; FoundNumber tests for that first.
int NumberOf(NyAntenna* antenna) {
  return CAntennaProbe::Record(static_cast<CAntenna*>(antenna)).number;
}

// The number of the antenna a lookup returned, or -1 for none: the case
// tables' expected numbers use -1 for "null".
int FoundNumber(NyAntenna* antenna) { return antenna != nullptr ? NumberOf(antenna) : -1; }

// Counts the occupied cache slots. A slot goes back to null when the last reference to its antenna
// is released, so the result shows references that are still held.
int LiveAntennas() {
  int live = 0;
  for (int n = 0; n < g_antennaCache.GetCount(); ++n) {
    if (g_antennaCache.ElementAt(n) != nullptr) ++live;
  }
  return live;
}

// Lists the first text argument of each recorded call to one library function, in call order. A
// null pointer is shown as "<null>", which keeps it apart from an empty text.
std::vector<std::string> TextsOf(int ordinal) {
  std::vector<std::string> texts;
  for (const pcvfake::Call& call : FakeLibrary::Instance().CallsOf(ordinal)) {
    texts.push_back(call.text.value_or("<null>"));
  }
  return texts;
}

// The find-by-name call records two texts: the first is the naming system, which TextsOf reads,
// and the second is the antenna name that was searched for, collected here.
std::vector<std::string> FindKeys() {
  std::vector<std::string> keys;
  for (const pcvfake::Call& call : FakeLibrary::Instance().CallsOf(pcvlib::kOrdFindByName)) {
    keys.push_back(call.text2.value_or("<null>"));
  }
  return keys;
}

// Shared setting of the lookup tests. The fake library, the factory and the antenna cache are
// global and outlive a single test, so SetUp resets the fake and TearDown insists that the cache
// holds nothing.
class LookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before Install at the end of SetUp, because the handlers are to be set on a fake
    // that was already reset.
    fake.Reset();
    database.AddAntenna(MakeRecord("Unknown Ext", "Unknown External", kUnknownExt));
    database.AddAntenna(MakeRecord(kTrmNoneName, "TRM55971.00 NONE", kTrmNone), "NONE");
    database.AddAntenna(MakeRecord("TRM55971.00     TZGD", "TRM55971.00 TZGD", kTrmTzgd), "TZGD");
    // An empty suffix is not the same as none: attribute 23 is then read successfully and yields
    // an empty text, whereas leaving the argument out makes the read fail.
    database.AddAntenna(MakeRecord("TRM55971.00", "TRM55971.00", kTrmBare), "");
    database.AddAntenna(MakeRecord("LEIAR25", "LEIAR25", kLeiar25), "");
    database.AddAntenna(MakeRecord("LEIAR25 LEIT", "LEIAR25 LEIT", kLeiar25Leit), "LEIT");
    // The next three antennas have suffixes that cannot be cut off their names: XYZW does not end
    // the name, NONE is the whole name, and LONGSUFFIX is longer than SHORT.
    database.AddAntenna(MakeRecord("BADSUFFIX", "BADSUFFIX", kBadSuffix), "XYZW");
    database.AddAntenna(MakeRecord("NONE", "NONE", kOnlySuffix), "NONE");
    database.AddAntenna(MakeRecord("SHORT", "SHORT", kShortName), "LONGSUFFIX");
    database.AddAntenna(MakeRecord("", "", kEmptyName), "X");
    database.AddAntenna(MakeRecord("ASH701945E_M    SCIS", "ASH701945E_M", kRinexAlias), "SCIS");
    // FindByNameAndSuffix resolves its first name as an alias, so the names given to it need an
    // alias to themselves. "LEIAR25 LEIT" has none and is still found, because the second lookup
    // uses the composed name directly.
    for (const char* name : {kTrmNoneName, "LEIAR25", "BADSUFFIX", "NONE", "SHORT"}) {
      database.AddAlias(name, name);
    }
    database.AddAlias("EMPTYNAME", "");
    database.AddAlias("ASH701945E_M SCIS", "ASH701945E_M    SCIS");
    // Spelled with a blank only, so that "TRM_55971" misses on the first request and is found on
    // the retry.
    database.AddAlias("TRM 55971", kTrmNoneName);
    database.AddAlias("\xC4NTENNE \xE9", "LEIAR25");
    database.AddCode("T", kTrmNone);
    database.AddCode("TR", kTrmTzgd);
    // 0x81 is a lead byte in code page 932. Alone and followed by 0x40 it stands for two different
    // antennas, so a code cut in the wrong place finds the wrong one.
    database.AddCode("\x81", kLeiar25);
    database.AddCode("\x81\x40", kLeiar25Leit);
    database.Install(fake);
  }

  // Runs after the test body has ended, when the smart pointers local to it have already released
  // their antennas. A slot still filled here therefore means that a lookup kept a reference of its
  // own, and the slot's index is the antenna's number.
  void TearDown() override {
    for (int n = 0; n < g_antennaCache.GetCount(); ++n) {
      EXPECT_EQ(g_antennaCache.ElementAt(n), nullptr) << "antenna " << n << " left referenced";
    }
  }

  FakeLibrary& fake = FakeLibrary::Instance();
  // A member and not a local of SetUp, because the installed handlers keep its address and are
  // called during the test body.
  factorytest::FakeAntennaDatabase database;
  NyAntennaFactory& factory = g_antennaFactory;
};

// ---- FindByAlias ----

struct AliasCase {
  // Also becomes part of the test's name, so it must be unique within its table and made of
  // letters, digits and underscores only.
  const char* label;
  std::optional<std::string> name;  // nullopt: a null pointer
  // The exact requests to the alias function, in order: none for an unknown name, one for a direct
  // hit, two when the underscore retry is made.
  std::vector<std::string> aliasesAsked;
  std::vector<std::string> namesLookedUp;
  int expectedNumber;  // -1: null
};

// Names the case in test listings.
void PrintTo(const AliasCase& c, std::ostream* out) { *out << c.label; }

class FindByAliasTest : public LookupTest, public ::testing::WithParamInterface<AliasCase> {};

// Checks the path as well as the result: which aliases were requested, which database names were
// then searched, and which antenna came back.
TEST_P(FindByAliasTest, Resolves) {
  const AliasCase& c = GetParam();
  // FindByAlias takes writable text, so each case gets its own copy of exactly its length plus the
  // terminator. For the null case the vector stays empty and is not passed on.
  std::vector<char> name;
  if (c.name) {
    name.assign(c.name->begin(), c.name->end());
    name.push_back('\0');
  }
  const std::string before(name.begin(), name.end());

  AntennaPtr found(factory.FindByAlias(c.name ? name.data() : nullptr, kNamingRinex));

  EXPECT_EQ(TextsOf(pcvlib::kOrdResolveAlias), c.aliasesAsked);
  EXPECT_EQ(FindKeys(), c.namesLookedUp);
  for (const std::string& system : TextsOf(pcvlib::kOrdFindByName)) EXPECT_EQ(system, "RINEX");
  EXPECT_EQ(FoundNumber(found.get()), c.expectedNumber);
  // The underscore retry must work on a private copy. The comparison includes the terminator, so
  // even a shortened text would show.
  EXPECT_EQ(std::string(name.begin(), name.end()), before) << "the caller's text changed";
}

const std::vector<std::string> kNone;
// Unknown names skip the alias function and go straight to this database name.
const std::vector<std::string> kUnknownLookup = {"Unknown Ext"};

// In "UNKNOWN EXT         LEIAR25" the first 20 bytes are the 11 of the name and nine blanks, so
// the cut drops LEIAR25 and the trim leaves an unknown name. "NOSUCH__" is requested as it stands,
// then becomes "NOSUCH" plus two blanks, which are trimmed before the second request.
// "Unknown_Ext" makes only one request, because its retry text is already recognised as unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindByAliasTest,
    ::testing::Values(
        AliasCase{"Empty", "", kNone, kUnknownLookup, kUnknownExt},
        AliasCase{"Null", std::nullopt, kNone, kUnknownLookup, kUnknownExt},
        AliasCase{"Blanks", "          ", kNone, kUnknownLookup, kUnknownExt},
        AliasCase{"UnknownExtMixedCase", "uNkNoWn eXt", kNone, kUnknownLookup, kUnknownExt},
        AliasCase{"UnknownExternalUpper", "UNKNOWN EXTERNAL", kNone, kUnknownLookup, kUnknownExt},
        AliasCase{"DefaultLower", "default", kNone, kUnknownLookup, kUnknownExt},
        AliasCase{"UnknownMixed", "Unknown", kNone, kUnknownLookup, kUnknownExt},
        AliasCase{"UnknownExtWhateverFollowsByte20", "UNKNOWN EXT         LEIAR25", kNone,
                  kUnknownLookup, kUnknownExt},
        // The retry applies the unknown-name test again.
        AliasCase{"UnknownExtWithUnderscore", "Unknown_Ext", {"Unknown_Ext"}, kUnknownLookup,
                  kUnknownExt},
        AliasCase{"KnownAlias", "ASH701945E_M SCIS", {"ASH701945E_M SCIS"},
                  {"ASH701945E_M    SCIS"}, kRinexAlias},
        AliasCase{"TrailingBlanksTrimmed", "LEIAR25      ", {"LEIAR25"}, {"LEIAR25"}, kLeiar25},
        AliasCase{"UnknownWithoutUnderscoreAsksOnce", "NOSUCH", {"NOSUCH"}, kNone, -1},
        AliasCase{"UnderscoresRetriedWithBlanksInPlace", "TRM_55971", {"TRM_55971", "TRM 55971"},
                  {kTrmNoneName}, kTrmNone},
        AliasCase{"UnderscoreRetryAlsoUnknown", "A_B_C", {"A_B_C", "A B C"}, kNone, -1},
        AliasCase{"RetryTrimsBlanksFromUnderscores", "NOSUCH__", {"NOSUCH__", "NOSUCH"}, kNone,
                  -1},
        AliasCase{"ResolvedByFirst20Bytes", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", {"ABCDEFGHIJKLMNOPQRST"},
                  kNone, -1},
        AliasCase{"ThousandsOfBytes", std::string(4000, 'X'), {std::string(20, 'X')}, kNone, -1},
        AliasCase{"BytesAbove0x7F", "\xC4NTENNE \xE9", {"\xC4NTENNE \xE9"}, {"LEIAR25"}, kLeiar25},
        AliasCase{"ResolvedToEmptyName", "EMPTYNAME", {"EMPTYNAME"}, {""}, kEmptyName}),
    [](const ::testing::TestParamInfo<AliasCase>& row) { return std::string(row.param.label); });

// ---- FindByName ----

struct NameCase {
  const char* label;
  std::optional<std::string> name;
  // The text that must reach the library after the cut at 40 bytes and the trim.
  std::string key;
  int expectedNumber;
};

// Names the case in test listings.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.label; }

class FindByNameTest : public LookupTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FindByNameTest, LooksUpTheTrimmedName) {
  const NameCase& c = GetParam();
  AntennaPtr found(factory.FindByName(c.name ? c.name->c_str() : nullptr, kNamingSurvey));

  // Asserted, not just expected, because the next line takes the first recorded call.
  ASSERT_EQ(fake.CountOf(pcvlib::kOrdFindByName), 1);
  const pcvfake::Call call = fake.CallsOf(pcvlib::kOrdFindByName)[0];
  EXPECT_EQ(call.text2, c.key);
  EXPECT_EQ(call.text, std::string("Survey"));
  EXPECT_EQ(call.integer, 0);
  EXPECT_EQ(fake.CountOf(pcvlib::kOrdResolveAlias), 0) << "the exact lookup resolves no alias";
  EXPECT_EQ(FoundNumber(found.get()), c.expectedNumber);
}

// The 45-byte case is 20 bytes of name, 20 blanks and "EXTRA": the cut at 40 removes "EXTRA", then
// the trim removes the blanks. Trimming first would leave 40 bytes still ending in blanks. A null
// name is searched as the empty name, which this database does contain, and "DEFAULT" gets no
// special treatment as it does in FindByAlias.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindByNameTest,
    ::testing::Values(
        NameCase{"Exact", kTrmNoneName, kTrmNoneName, kTrmNone},
        NameCase{"TrailingBlanksUpTo60Bytes", "LEIAR25" + std::string(53, ' '), "LEIAR25",
                 kLeiar25},
        NameCase{"FortyFiveBytesByFirstForty", kTrmNoneName + std::string(20, ' ') + "EXTRA",
                 kTrmNoneName, kTrmNone},
        NameCase{"CaseMatters", "leiar25", "leiar25", -1},
        NameCase{"UnknownNamesAreNotSpecialHere", "DEFAULT", "DEFAULT", -1},
        NameCase{"Null", std::nullopt, "", kEmptyName},
        NameCase{"ThousandsOfBytes", std::string(6000, 'Z'), std::string(40, 'Z'), -1}),
    [](const ::testing::TestParamInfo<NameCase>& row) { return std::string(row.param.label); });

// The object is shared by antenna number, so neither the kind of lookup nor the naming system
// creates a second one. Each returned pointer carries its own reference, hence the count of 2.
TEST_F(LookupTest, TwoLookupsOfOneAntennaShareOneObject) {
  AntennaPtr first(factory.FindByName("LEIAR25", kNamingSurvey));
  AntennaPtr second(factory.FindByAlias("LEIAR25", kNamingVelloran));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(CAntennaProbe::RefCount(static_cast<CAntenna*>(first.get())), 2);
}

TEST_F(LookupTest, LibraryFailureIsNull) {
  // A positive code, unlike the -1 of the fake database, so a lookup that treated only negative
  // results as failures would not pass.
  fake.findByName = [](const char*, int, AntennaRecord*) { return 3; };
  EXPECT_EQ(factory.FindByName("LEIAR25", kNamingSurvey), nullptr);
  // The empty name leads to the unknown antenna, and that search fails too: there is no further
  // fallback.
  EXPECT_EQ(factory.FindByAlias("", kNamingSurvey), nullptr);
  EXPECT_EQ(LiveAntennas(), 0);
}

// ---- FindByNameAndSuffix ----

struct SuffixCase {
  const char* label;
  std::string name;
  std::optional<std::string> suffix;
  // The first entry is the name after alias resolution, the second the name composed with the
  // wanted suffix. A single entry means that the composed lookup was not needed or not possible.
  std::vector<std::string> namesLookedUp;
  int expectedNumber;
};

// Names the case in test listings.
void PrintTo(const SuffixCase& c, std::ostream* out) { *out << c.label; }

class FindByNameAndSuffixTest : public LookupTest,
                                public ::testing::WithParamInterface<SuffixCase> {};

TEST_P(FindByNameAndSuffixTest, FindsTheSameAntennaWithTheWantedSuffix) {
  const SuffixCase& c = GetParam();
  AntennaPtr found(factory.FindByNameAndSuffix(c.name.c_str(), c.suffix ? c.suffix->c_str() : nullptr,
                                               kNamingRinex));

  EXPECT_EQ(FindKeys(), c.namesLookedUp);
  for (const std::string& system : TextsOf(pcvlib::kOrdFindByName)) EXPECT_EQ(system, "RINEX");
  EXPECT_EQ(FoundNumber(found.get()), c.expectedNumber);
  if (found) {
    // Exactly one reference belongs to the caller. A count of 2 would mean that the one taken by
    // the first lookup was not given back.
    EXPECT_EQ(CAntennaProbe::RefCount(static_cast<CAntenna*>(found.get())), 1);
  }
  // The first antenna found is given back on every path that does not return it.
  EXPECT_EQ(LiveAntennas(), found ? 1 : 0);
}

// For "TZGD" the last four of 20 bytes are replaced and the five blanks before them stay. An
// antenna with an empty suffix gets one blank first, so 7 bytes of LEIAR25, the blank and 32 bytes
// of suffix fill the 40-byte limit. Suffixes are compared with case, so "none" leads to a second
// lookup that fails. "default" finds an antenna whose suffix cannot be read, and this matches an
// empty wanted suffix.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindByNameAndSuffixTest,
    ::testing::Values(
        SuffixCase{"SameSuffixNoSecondLookup", kTrmNoneName, "NONE", {kTrmNoneName}, kTrmNone},
        SuffixCase{"OtherSuffixKeepsTheBlanksBeforeIt", kTrmNoneName, "TZGD",
                   {kTrmNoneName, "TRM55971.00     TZGD"}, kTrmTzgd},
        SuffixCase{"EmptyOwnSuffixAddsOneBlank", "LEIAR25", "LEIT", {"LEIAR25", "LEIAR25 LEIT"},
                   kLeiar25Leit},
        SuffixCase{"EmptyWantedSuffixLeavesTheTrimmedStem", kTrmNoneName, "",
                   {kTrmNoneName, "TRM55971.00"}, kTrmBare},
        SuffixCase{"NullWantedSuffixIsEmpty", kTrmNoneName, std::nullopt,
                   {kTrmNoneName, "TRM55971.00"}, kTrmBare},
        SuffixCase{"SuffixDiffersOnlyInCase", kTrmNoneName, "none",
                   {kTrmNoneName, "TRM55971.00     none"}, -1},
        SuffixCase{"NameDoesNotEndWithItsSuffix", "BADSUFFIX", "NONE", {"BADSUFFIX"}, -1},
        SuffixCase{"NameNoLongerThanItsSuffix", "NONE", "TZGD", {"NONE"}, -1},
        SuffixCase{"NameShorterThanItsSuffix", "SHORT", "TZGD", {"SHORT"}, -1},
        SuffixCase{"NameTextFails", "EMPTYNAME", "NONE", {""}, -1},
        SuffixCase{"FirstLookupFails", "NOSUCH", "NONE", {}, -1},
        SuffixCase{"UnknownNameResolvesFirst", "default", "", {"Unknown Ext"}, kUnknownExt},
        SuffixCase{"WantedSuffixOfThousandsOfBytes", "LEIAR25", std::string(3000, 'S'),
                   {"LEIAR25", "LEIAR25 " + std::string(32, 'S')}, -1}),
    [](const ::testing::TestParamInfo<SuffixCase>& row) { return std::string(row.param.label); });

// The wanted suffix is already there, so the first antenna itself is returned with its new
// reference, beside the one in `held`.
TEST_F(LookupTest, SameSuffixReturnsTheObjectTheHostAlreadyHolds) {
  AntennaPtr held(factory.FindByName(kTrmNoneName, kNamingRinex));
  AntennaPtr again(factory.FindByNameAndSuffix(kTrmNoneName, "NONE", kNamingRinex));
  EXPECT_EQ(held.get(), again.get());
  EXPECT_EQ(CAntennaProbe::RefCount(static_cast<CAntenna*>(held.get())), 2);
}

// The failing path has to release the reference it took, once only. One release too many would
// take away the reference in `held`, and the count would not be 1.
TEST_F(LookupTest, FailedSuffixPathLeavesTheHostsReferenceAlone) {
  AntennaPtr held(factory.FindByName("BADSUFFIX", kNamingRinex));
  EXPECT_EQ(factory.FindByNameAndSuffix("BADSUFFIX", "NONE", kNamingRinex), nullptr);
  EXPECT_EQ(CAntennaProbe::RefCount(static_cast<CAntenna*>(held.get())), 1);
}

// ---- FindByNumber ----

TEST_F(LookupTest, LiveAntennaIsServedFromTheCacheInAnyNamingSystem) {
  AntennaPtr held(factory.FindByName("LEIAR25", kNamingSurvey));
  // Values with no naming system behind them are included, because a cache hit must not depend on
  // this argument.
  for (int namingSystem : {0, 1, 2, 3, 4, 9, -1, INT_MIN}) {
    // Drops the calls of FindByName and of earlier rounds, so that the ordinals checked below
    // belong to this round alone.
    fake.ClearLog();
    AntennaPtr again(factory.FindByNumber(kLeiar25, namingSystem));
    EXPECT_EQ(again.get(), held.get()) << "naming system " << namingSystem;
    for (int ordinal : fake.Ordinals()) {
      EXPECT_EQ(ordinal, pcvlib::kOrdIsOpen) << "naming system " << namingSystem;
    }
  }
}

// With no live antenna of that number, the library first turns the number into a name, and that
// name is then searched in the requested naming system.
TEST_F(LookupTest, NumberNotInTheCacheIsLookedUpByItsName) {
  AntennaPtr found(factory.FindByNumber(kLeiar25Leit, kNamingVelloran));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(NameOf(found.get()), "LEIAR25 LEIT");
  ASSERT_EQ(fake.CountOf(pcvlib::kOrdNameByNumber), 1);
  EXPECT_EQ(fake.CallsOf(pcvlib::kOrdNameByNumber)[0].integer, kLeiar25Leit);
  EXPECT_EQ(TextsOf(pcvlib::kOrdFindByName), std::vector<std::string>{"Velloran"});
}

// A negative number is no valid cache index, so it must be passed to the library and not used on
// the cache. The library does not know it, so no search by name follows.
TEST_F(LookupTest, NegativeNumberGoesToTheLibrary) {
  EXPECT_EQ(factory.FindByNumber(-1, kNamingSurvey), nullptr);
  ASSERT_EQ(fake.CountOf(pcvlib::kOrdNameByNumber), 1);
  EXPECT_EQ(fake.CallsOf(pcvlib::kOrdNameByNumber)[0].integer, -1);
  EXPECT_EQ(fake.CountOf(pcvlib::kOrdFindByName), 0);
}

TEST_F(LookupTest, NumberBeyondTheCacheGoesToTheLibrary) {
  EXPECT_EQ(factory.FindByNumber(100000, kNamingSurvey), nullptr);
  EXPECT_EQ(fake.CountOf(pcvlib::kOrdNameByNumber), 1);
}

TEST_F(LookupTest, UnterminatedNameFromTheLibraryIsReadToFortyBytes) {
  fake.nameByNumber = [](int, char* name) {
    // Fills the whole buffer and leaves no terminator, so the factory must limit its own reading.
    // The key it searches for has to end after 40 bytes.
    std::memset(name, 'N', kNumberNameSize);
    return 0;
  };
  EXPECT_EQ(factory.FindByNumber(42, kNamingSurvey), nullptr);
  EXPECT_EQ(FindKeys(), std::vector<std::string>{std::string(40, 'N')});
}

// ---- FindByCode ----

struct CodeCase {
  const char* label;
  std::string code;
  // Expected twice over: as the text given to the library and as what is left in the caller's
  // buffer.
  std::string codeAsked;
  int expectedNumber;
};

// Names the case in test listings.
void PrintTo(const CodeCase& c, std::ostream* out) { *out << c.label; }

// Under code page 932, so that a lead byte alone is a broken character.
class FindByCodeTest : public LookupTest, public ::testing::WithParamInterface<CodeCase> {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    platform::SetProcessCodePage(platform::kCodePageShiftJis);
  }
  void TearDown() override {
    // The code page applies to the whole process, so it is put back here to keep it from reaching
    // the tests that follow.
    platform::SetProcessCodePage(platform::kCodePageSingleByte);
    LookupTest::TearDown();
  }
};

TEST_P(FindByCodeTest, ShortensTheCodeToTwoBytes) {
  const CodeCase& c = GetParam();
  // Writable, because FindByCode shortens the text in the caller's own buffer, unlike FindByAlias,
  // which leaves it untouched.
  std::vector<char> code(c.code.begin(), c.code.end());
  code.push_back('\0');

  AntennaPtr found(factory.FindByCode(code.data(), kNamingSurvey));

  EXPECT_EQ(TextsOf(pcvlib::kOrdNumberByCode), std::vector<std::string>{c.codeAsked});
  EXPECT_EQ(std::string(code.data()), c.codeAsked) << "the caller's text afterwards";
  EXPECT_EQ(FoundNumber(found.get()), c.expectedNumber);
  // A code without a number ends the lookup there; asking for the name of a negative number would
  // be a wasted call.
  if (c.expectedNumber < 0) {
    EXPECT_EQ(fake.CountOf(pcvlib::kOrdNameByNumber), 0);
  }
}

// "TRX" is not in the database and is found only because it is cut to "TR". The bytes 0x81 0x40
// form one character that exactly fills the two bytes, so a "Z" after it is dropped without
// splitting it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindByCodeTest,
    ::testing::Values(CodeCase{"OneByteUnchanged", "T", "T", kTrmNone},
                      CodeCase{"TwoBytes", "TR", "TR", kTrmTzgd},
                      CodeCase{"ThreeBytesCutToTwo", "TRX", "TR", kTrmTzgd},
                      CodeCase{"ThousandsOfBytesCutToTwo", "TR" + std::string(5000, 'Y'), "TR",
                               kTrmTzgd},
                      CodeCase{"Empty", "", "", -1}, CodeCase{"Unknown", "QQ", "QQ", -1},
                      CodeCase{"LeadByteAlone", "\x81", "\x81", kLeiar25},
                      CodeCase{"DoubleByteCharacter", "\x81\x40", "\x81\x40", kLeiar25Leit},
                      CodeCase{"CutAfterDoubleByteCharacter", "\x81\x40Z", "\x81\x40",
                               kLeiar25Leit}),
    [](const ::testing::TestParamInfo<CodeCase>& row) { return std::string(row.param.label); });

// The library must be given an empty text; a null pointer passed through would be listed as
// "<null>".
TEST_F(LookupTest, NullCodeIsTheEmptyCode) {
  EXPECT_EQ(factory.FindByCode(nullptr, kNamingSurvey), nullptr);
  EXPECT_EQ(TextsOf(pcvlib::kOrdNumberByCode), std::vector<std::string>{""});
}

TEST_F(LookupTest, CodeOfAnAntennaAliveIsServedFromTheCache) {
  AntennaPtr held(factory.FindByName(kTrmNoneName, kNamingSurvey));
  char code[] = "T";
  AntennaPtr again(factory.FindByCode(code, kNamingRinex));
  EXPECT_EQ(again.get(), held.get());
  // The code yields a number, and the cache is tried with it before the library is asked for a
  // name.
  EXPECT_EQ(fake.CountOf(pcvlib::kOrdNameByNumber), 0);
}

// ---- CreateIterator ----

TEST_F(LookupTest, IteratorCollectsTheLibrarysAntennasAndGivesThemBack) {
  const AntennaRecord delivered[] = {MakeRecord("LEIAR25", "", kLeiar25),
                                     MakeRecord("NONE", "", kOnlySuffix)};
  // Stands in for the library's enumeration: the cursor counts the records handed out, and a
  // non-zero result ends the run.
  fake.nextAntenna = [&delivered](const char*, int32_t* cursor, AntennaRecord* record) {
    if (*cursor >= 2) return 1;
    *record = delivered[(*cursor)++];
    return 0;
  };
  IteratorPtr iterator(factory.CreateIterator(kNamingVelloran));
  ASSERT_NE(iterator, nullptr);
  // Two calls deliver antennas and the third reports the end. All three have happened before
  // Current is first called, so the collection is made when the iterator is created.
  EXPECT_EQ(TextsOf(pcvlib::kOrdNextAntenna), std::vector<std::string>(3, "Velloran"));
  ASSERT_NE(iterator->Current(), nullptr);
  EXPECT_EQ(NumberOf(iterator->Current()), kLeiar25);
  // The iterator holds a reference to both antennas, and releasing it must free them. Current
  // lends its pointer without a reference for the caller, which is why the test does not release
  // it.
  EXPECT_EQ(LiveAntennas(), 2);
  iterator.reset();
  EXPECT_EQ(LiveAntennas(), 0);
}

// ---- Every lookup kind in every naming system ----

enum class Lookup { kIterator, kByNameAndSuffix, kByName, kByAlias, kByNumber, kByCode };

const char* LookupName(Lookup lookup) {
  switch (lookup) {
    case Lookup::kIterator: return "CreateIterator";
    case Lookup::kByNameAndSuffix: return "FindByNameAndSuffix";
    case Lookup::kByName: return "FindByName";
    case Lookup::kByAlias: return "FindByAlias";
    case Lookup::kByNumber: return "FindByNumber";
    case Lookup::kByCode: return "FindByCode";
  }
  // Reached only by a value outside the enumeration.
  return "";
}

// Names the lookup in test listings.
void PrintTo(Lookup lookup, std::ostream* out) { *out << LookupName(lookup); }

struct SystemCase {
  const char* label;
  int value;
  // nullopt means that the library must receive a null pointer, which is what a number without a
  // naming system is mapped to.
  std::optional<std::string> argument;  // what the library is given
};

// Names the case in test listings.
void PrintTo(const SystemCase& c, std::ostream* out) { *out << c.label; }

class NamingSystemLookupTest
    : public LookupTest,
      public ::testing::WithParamInterface<std::tuple<Lookup, SystemCase>> {
 protected:
  // Runs the lookup and gives back what it yielded.
  void Run(Lookup lookup, int namingSystem) {
    // A local array and not a literal, because FindByCode writes to it when it cuts the three
    // bytes to two.
    char code[] = "TRX";
    switch (lookup) {
      // The temporary pointer dies at the end of the statement, so the reference is given back at
      // once; the other cases do the same.
      case Lookup::kIterator: IteratorPtr(factory.CreateIterator(namingSystem)); return;
      case Lookup::kByNameAndSuffix:
        // A suffix other than the antenna's own forces the second search, so the test sees the
        // naming system of both.
        AntennaPtr(factory.FindByNameAndSuffix(kTrmNoneName, "TZGD", namingSystem));
        return;
      case Lookup::kByName: AntennaPtr(factory.FindByName("LEIAR25", namingSystem)); return;
      case Lookup::kByAlias: AntennaPtr(factory.FindByAlias("TRM_55971", namingSystem)); return;
      case Lookup::kByNumber: AntennaPtr(factory.FindByNumber(kLeiar25, namingSystem)); return;
      case Lookup::kByCode: AntennaPtr(factory.FindByCode(code, namingSystem)); return;
    }
  }
};

TEST_P(NamingSystemLookupTest, LibraryIsGivenTheMappedName) {
  const auto& [lookup, system] = GetParam();
  Run(lookup, system.value);
  const int ordinal =
      lookup == Lookup::kIterator ? pcvlib::kOrdNextAntenna : pcvlib::kOrdFindByName;
  const std::vector<pcvfake::Call> calls = fake.CallsOf(ordinal);
  // Without this check the loop below would pass when no call had been made at all.
  ASSERT_FALSE(calls.empty());
  for (const pcvfake::Call& call : calls) EXPECT_EQ(call.text, system.argument);
}

// The fake reports a closed database, so each kind of lookup must open it before doing anything
// else.
TEST_P(NamingSystemLookupTest, DatabaseIsMadeSureOfFirst) {
  const auto& [lookup, system] = GetParam();
  fake.isOpen = [] { return 0; };
  Run(lookup, system.value);
  const std::vector<int> ordinals = fake.Ordinals();
  // Protects the two index accesses below and shows that opening was followed by at least one more
  // call.
  ASSERT_GE(ordinals.size(), 3u);
  EXPECT_EQ(ordinals[0], pcvlib::kOrdIsOpen);
  EXPECT_EQ(ordinals[1], pcvlib::kOrdOpen);
  EXPECT_EQ(fake.CallsOf(pcvlib::kOrdOpen)[0].text, std::nullopt) << "the library's default";
}

// Six kinds of lookup with nine naming systems give 54 combinations, each run through both tests
// above.
INSTANTIATE_TEST_SUITE_P(
    All, NamingSystemLookupTest,
    ::testing::Combine(
        ::testing::Values(Lookup::kIterator, Lookup::kByNameAndSuffix, Lookup::kByName,
                          Lookup::kByAlias, Lookup::kByNumber, Lookup::kByCode),
        ::testing::Values(SystemCase{"None0", 0, std::nullopt},
                          SystemCase{"Survey", 1, std::string("Survey")},
                          SystemCase{"Rinex", 2, std::string("RINEX")},
                          SystemCase{"Velloran", 3, std::string("Velloran")},
                          SystemCase{"EmptyEntry4", 4, std::nullopt},
                          SystemCase{"Unmapped7", 7, std::nullopt},
                          SystemCase{"Unmapped9", 9, std::nullopt},
                          SystemCase{"MinusOne", -1, std::nullopt},
                          SystemCase{"IntMin", INT_MIN, std::nullopt})),
    [](const ::testing::TestParamInfo<std::tuple<Lookup, SystemCase>>& row) {
      // Joins both labels, for example "FindByName_Rinex", so that each combination has a unique
      // name.
      return std::string(LookupName(std::get<0>(row.param))) + "_" +
             std::get<1>(row.param).label;
    });

}  // namespace
