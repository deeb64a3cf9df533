// The text helpers of the lookup rules: trimming with its cut, the unknown
// names, and underscores read as blanks. Buffers are allocated to their exact
// size and guarded, so that a read or write past them shows.
#include "factory/NameRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/CodePage.h"

namespace {

constexpr char kGuard = '\x7E';
constexpr int kGuardBytes = 8;

// A destination of `size` + 1 bytes followed by guard bytes, all set to
// kGuard so that unwritten bytes and stray writes both show.
struct GuardedBuffer {
  explicit GuardedBuffer(int size) : bytes(static_cast<size_t>(size + 1 + kGuardBytes), kGuard) {}
  char* data() { return bytes.data(); }
  bool GuardIntact(int size) const {
    for (int i = size + 1; i < static_cast<int>(bytes.size()); ++i) {
      if (bytes[static_cast<size_t>(i)] != kGuard) return false;
    }
    return true;
  }
  std::vector<char> bytes;
};

struct TrimCase {
  const char* label;
  std::string source;
  int size;
  std::string expected;
};

// Names the case in test listings.
void PrintTo(const TrimCase& c, std::ostream* out) { *out << c.label; }

class TrimTrailingBlanksTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimTrailingBlanksTest, CutsThenTrimsAndZeroFills) {
  const TrimCase& c = GetParam();
  // The source lives in a heap block of exactly its length plus NUL.
  std::vector<char> source(c.source.begin(), c.source.end());
  source.push_back('\0');
  GuardedBuffer dest(c.size);

  EXPECT_TRUE(TrimTrailingBlanks(dest.data(), source.data(), c.size));

  EXPECT_EQ(std::string(dest.data()), c.expected);
  for (int i = static_cast<int>(c.expected.size()); i <= c.size; ++i) {
    EXPECT_EQ(dest.bytes[static_cast<size_t>(i)], '\0') << "byte " << i << " not zeroed";
  }
  EXPECT_TRUE(dest.GuardIntact(c.size)) << "wrote past byte " << c.size;

  // CopyTrimmed is the same trim, and tells the length of what it wrote.
  GuardedBuffer copy(c.size);
  EXPECT_EQ(CopyTrimmed(copy.data(), source.data(), c.size), c.expected.size());
  EXPECT_EQ(copy.bytes, dest.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrimTrailingBlanksTest,
    ::testing::Values(
        TrimCase{"PlainName", "TRM41249.00", 40, "TRM41249.00"},
        TrimCase{"TrailingBlanksUpTo60Bytes", "ASH700936D_M" + std::string(48, ' '), 40,
                 "ASH700936D_M"},
        TrimCase{"CutComesBeforeTrim", "ABCD    EFGH", 8, "ABCD"},
        TrimCase{"FortyFiveBytesKeepFirstForty", std::string(40, 'N') + "TAILX", 40,
                 std::string(40, 'N')},
        TrimCase{"LeadingBlanksStay", "  LEIAX1202  ", 20, "  LEIAX1202"},
        TrimCase{"AllBlanks", "      ", 20, ""}, TrimCase{"Empty", "", 20, ""},
        TrimCase{"TabIsNotABlank", "AOAD/M_T\t", 20, "AOAD/M_T\t"},
        TrimCase{"BlanksInsideStay", "TRM 55971.00  NONE ", 40, "TRM 55971.00  NONE"},
        TrimCase{"BytesAbove0x7F", "\xE9T\xE9\xFF  ", 20, "\xE9T\xE9\xFF"},
        TrimCase{"ThousandsOfBytesWithoutBlank", std::string(5000, 'Q'), 20,
                 std::string(20, 'Q')},
        TrimCase{"SizeZero", "ABC", 0, ""},
        // The name field is written as words: texts shorter than one word,
        // ending inside a word, filling whole words, and cut inside a word.
        TrimCase{"ShorterThanAWord", "AT2 ", 40, "AT2"},
        TrimCase{"EndsInsideTheThirdWord", "ASH701945E_M    SCIS  ", 40, "ASH701945E_M    SCIS"},
        TrimCase{"WholeWords", "ABCDEFGHIJKLMNOP", 40, "ABCDEFGHIJKLMNOP"},
        TrimCase{"CutInsideAWord", "ABCDEFGHIJKLM", 11, "ABCDEFGHIJK"},
        TrimCase{"BlanksBeforeTheCutAreTrimmed", "ABCDEFGHI   JKLM", 12, "ABCDEFGHI"}),
    [](const ::testing::TestParamInfo<TrimCase>& row) { return std::string(row.param.label); });

TEST(TrimTrailingBlanksNullTest, NullSourceReadsAsEmpty) {
  GuardedBuffer dest(20);
  EXPECT_TRUE(TrimTrailingBlanks(dest.data(), nullptr, 20));
  EXPECT_STREQ(dest.data(), "");
  EXPECT_EQ(dest.bytes[20], '\0');
  EXPECT_TRUE(dest.GuardIntact(20));
}

struct FieldCase {
  const char* label;
  std::string field;  // its first bytes; the rest of the 41 is `fill`
  char fill;
};

// Names the case in test listings.
void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.label; }

class CopyTrimmedFieldTest : public ::testing::TestWithParam<FieldCase> {};

// Copying a whole 41-byte field, as the alias lookup copies the database
// name that the library wrote, gives the field's text up to its first NUL,
// trimmed and zero-filled, byte for byte, whatever the bytes after the NUL are.
TEST_P(CopyTrimmedFieldTest, IsTheTrimOfTheFieldsText) {
  const FieldCase& c = GetParam();
  ASSERT_LE(c.field.size(), static_cast<size_t>(kDatabaseNameSize));
  char field[kDatabaseNameSize];
  std::memset(field, c.fill, sizeof field);
  std::memcpy(field, c.field.data(), c.field.size());
  std::string expected(field, strnlen(field, kDatabaseNameLimit));
  while (!expected.empty() && expected.back() == ' ') expected.pop_back();
  expected.resize(kDatabaseNameSize, '\0');

  char copy[kDatabaseNameSize];
  std::memset(copy, kGuard, sizeof copy);
  CopyTrimmed(copy, field, kDatabaseNameLimit);
  EXPECT_EQ(std::string(copy, sizeof copy), expected);
}

const std::string kNul(1, '\0');

INSTANTIATE_TEST_SUITE_P(
    Cases, CopyTrimmedFieldTest,
    ::testing::Values(
        FieldCase{"Empty", kNul, 'X'},
        FieldCase{"NulInTheFirstWord", "AOAD" + kNul + "GARBAGE", 'G'},
        FieldCase{"NulStartsAWord", "TRM55971" + kNul, '\x01'},
        FieldCase{"NulInTheThirdWord", "ASH701945E_M    SCIS" + kNul, '\xFF'},
        FieldCase{"OnesRightAfterTheNul", "LEIAX1202" + kNul + "\x01\x01\x01", '\x01'},
        FieldCase{"HighBytesBeforeTheNul", "\xE9T\xE9\xFF\x80" + kNul, 'Z'},
        FieldCase{"BlanksBeforeTheNulInItsWord", "ABCDEFGHIJ  " + kNul, 'Z'},
        FieldCase{"BlankEndsTheWordBeforeTheNul", "ABCDEFG " + kNul, 'Z'},
        FieldCase{"OnlyBlanks", std::string(12, ' ') + kNul, 'Z'},
        FieldCase{"FortyBytesThenTheNul", std::string(40, 'N') + kNul, 'Z'},
        FieldCase{"FortyOneBytesWithoutNul", std::string(41, 'N'), 'N'},
        FieldCase{"FortyBytesEndingInBlanks", std::string(37, 'N') + "   ", 'Q'},
        FieldCase{"AllBlanksWithoutNul", std::string(41, ' '), ' '}),
    [](const ::testing::TestParamInfo<FieldCase>& row) { return std::string(row.param.label); });

struct UnknownCase {
  const char* label;
  std::string name;
  bool unknown;
};

// Names the case in test listings.
void PrintTo(const UnknownCase& c, std::ostream* out) { *out << c.label; }

class IsUnknownNameTest : public ::testing::TestWithParam<UnknownCase> {};

TEST_P(IsUnknownNameTest, Recognises) {
  const UnknownCase& c = GetParam();
  std::vector<char> name(c.name.begin(), c.name.end());
  name.push_back('\0');
  EXPECT_EQ(IsUnknownName(name.data()), c.unknown);
  // The test of a name trimmed already gives the same answer.
  char shortName[kShortNameSize];
  const std::size_t length = CopyTrimmed(shortName, name.data(), kShortNameLimit);
  EXPECT_EQ(IsUnknownShortName(shortName, length), c.unknown);
}

INSTANTIATE_TEST_SUITE_P(
    Names, IsUnknownNameTest,
    ::testing::Values(
        UnknownCase{"Empty", "", true}, UnknownCase{"Blanks", "        ", true},
        UnknownCase{"UnknownExt", "Unknown Ext", true},
        UnknownCase{"UnknownExtLower", "unknown ext", true},
        UnknownCase{"UnknownExternalUpper", "UNKNOWN EXTERNAL", true},
        UnknownCase{"DefaultMixed", "dEfAuLt", true}, UnknownCase{"UnknownLower", "unknown", true},
        UnknownCase{"UnknownWithTrailingBlanks", "UNKNOWN      ", true},
        // The test reads only the first 20 bytes.
        UnknownCase{"UnknownExtThenAnythingPastByte20", "uNKNOWN eXT         whatever", true},
        UnknownCase{"UnknownExternalThenByte21", "Unknown External    X", true},
        UnknownCase{"TextWithinFirst20Counts", "Unknown ExternalABCD", false},
        UnknownCase{"LeadingBlank", " UNKNOWN", false},
        UnknownCase{"Underscore", "Unknown_Ext", false},
        UnknownCase{"Longer", "Unknown Exte", false}, UnknownCase{"Tab", "\t", false},
        UnknownCase{"RealAntenna", "TRM41249.00", false},
        UnknownCase{"HighBytes", "\xD5nknown", false}),
    [](const ::testing::TestParamInfo<UnknownCase>& row) { return std::string(row.param.label); });

TEST(IsUnknownNameNullTest, NullIsTheEmptyName) { EXPECT_TRUE(IsUnknownName(nullptr)); }

struct UnderscoreCase {
  const char* label;
  std::string name;
  std::string expected;
  bool replaced;
};

// Names the case in test listings.
void PrintTo(const UnderscoreCase& c, std::ostream* out) { *out << c.label; }

class UnderscoresToBlanksTest : public ::testing::TestWithParam<UnderscoreCase> {};

TEST_P(UnderscoresToBlanksTest, ReplacesInPlace) {
  const UnderscoreCase& c = GetParam();
  std::vector<char> name(c.name.begin(), c.name.end());
  name.push_back('\0');
  EXPECT_EQ(UnderscoresToBlanks(name.data()), c.replaced);
  EXPECT_EQ(std::string(name.data()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, UnderscoresToBlanksTest,
    ::testing::Values(UnderscoreCase{"Several", "TRM_41249_00_", "TRM 41249 00 ", true},
                      UnderscoreCase{"None", "TRM41249.00", "TRM41249.00", false},
                      UnderscoreCase{"Empty", "", "", false},
                      UnderscoreCase{"OnlyUnderscores", "___", "   ", true},
                      UnderscoreCase{"HighBytesUntouched", "\xE9_\xFF", "\xE9 \xFF", true}),
    [](const ::testing::TestParamInfo<UnderscoreCase>& row) {
      return std::string(row.param.label);
    });

TEST(UnderscoresToBlanksNullTest, NullIsLeftAlone) { EXPECT_FALSE(UnderscoresToBlanks(nullptr)); }

// Under code page 932, where 0x81 leads a double-byte character whose second
// byte may be 0x5F.
class ShiftJisNameRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetProcessCodePage(platform::kCodePageShiftJis); }
  void TearDown() override { platform::SetProcessCodePage(platform::kCodePageSingleByte); }
};

TEST_F(ShiftJisNameRulesTest, TrailByte5FIsNotAnUnderscore) {
  char name[] = "\x81\x5F_A";
  EXPECT_TRUE(UnderscoresToBlanks(name));
  EXPECT_STREQ(name, "\x81\x5F A");

  char onlyCharacter[] = "\x81\x5F";
  EXPECT_FALSE(UnderscoresToBlanks(onlyCharacter));
  EXPECT_STREQ(onlyCharacter, "\x81\x5F");
}

TEST_F(ShiftJisNameRulesTest, LeadByteAloneIsNeverReadPast) {
  // Exactly two bytes: the lead byte and the terminator.
  std::vector<char> lone = {'\x81', '\0'};
  EXPECT_FALSE(UnderscoresToBlanks(lone.data()));
  EXPECT_FALSE(IsUnknownName(lone.data()));

  GuardedBuffer dest(20);
  TrimTrailingBlanks(dest.data(), lone.data(), 20);
  EXPECT_STREQ(dest.data(), "\x81");
  EXPECT_TRUE(dest.GuardIntact(20));
}

TEST_F(ShiftJisNameRulesTest, CutAtTheSizeIsByBytes) {
  // 19 single bytes, then a double-byte character across the cut at 20: the
  // rule keeps 20 bytes, the lead byte among them.
  const std::string source = std::string(19, 'A') + "\x82\xA0" + "Z";
  GuardedBuffer dest(20);
  TrimTrailingBlanks(dest.data(), source.c_str(), 20);
  EXPECT_EQ(std::string(dest.data()), std::string(19, 'A') + "\x82");
  EXPECT_TRUE(dest.GuardIntact(20));
}

TEST_F(ShiftJisNameRulesTest, UnknownNameFollowedByDoubleByteText) {
  EXPECT_TRUE(IsUnknownName("UNKNOWN EXT         \x82\xA0"));
  EXPECT_FALSE(IsUnknownName("\x82\xA0UNKNOWN"));
}

}  // namespace
