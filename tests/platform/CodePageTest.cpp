/*
 * Checks how BoundedCopy, CompareNoCase and IsLeadByte treat text under a single-byte code page
 * and under Shift JIS. The code page is process-wide state, so tests select the one they need and
 * both fixtures put the single-byte page back afterwards. A table of cases drives the copy test,
 * while separate tests cover empty sizes, null and unterminated sources, case folding and the lead
 * byte ranges.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

class CodePageTest : public ::testing::Test {
 protected:
  // TearDown also runs after a failed assertion, so a test that stops early under Shift JIS does
  // not change the results of later ones.
  void TearDown() override { platform::SetProcessCodePage(platform::kCodePageSingleByte); }
};

struct CopyCase {
  const char* label;
  platform::CodePage codePage;
  std::string source;
  // The full buffer size, terminator included. It must lie between 1 and 31: size 0 would leave no
  // NUL to read up to, and the guard byte at buffer[size] must fall inside the 32-byte buffer.
  int size;
  std::string expected;
};

// Names the case in test listings.
void PrintTo(const CopyCase& c, std::ostream* out) { *out << c.label; }

class BoundedCopyTest : public ::testing::TestWithParam<CopyCase> {
 protected:
  void TearDown() override { platform::SetProcessCodePage(platform::kCodePageSingleByte); }
};

TEST_P(BoundedCopyTest, KeepsWholeCharactersAndZeroFills) {
  const CopyCase& c = GetParam();
  platform::SetProcessCodePage(c.codePage);
  // A guard byte past the buffer shows that nothing is written beyond it.
  char buffer[32];
  // A nonzero filler makes both a skipped zero-fill and a write past the end visible.
  std::fill(buffer, buffer + sizeof buffer, '#');
  // Size 4 leaves room for three bytes of text. For "ab\x82\xA0" the single-byte page keeps
  // "ab\x82", while Shift JIS keeps only "ab", since the whole character would need a size of 5.
  platform::BoundedCopy(buffer, c.source.c_str(), c.size);

  EXPECT_EQ(std::string(buffer), c.expected);
  // Starts at the terminator and runs to the end of the buffer. In the straddling case bytes 2 and
  // 3 must be zero, so no stray lead byte remains.
  for (int i = static_cast<int>(c.expected.size()); i < c.size; ++i) {
    EXPECT_EQ(buffer[i], '\0') << "byte " << i << " is not zero-filled";
  }
  EXPECT_EQ(buffer[c.size], '#') << "wrote past the buffer";
}

// "\x82\xA0" is a double-byte character in code page 932 (lead 0x82).
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundedCopyTest,
    ::testing::Values(
        CopyCase{"fits", platform::kCodePageSingleByte, "abc", 8, "abc"},
        CopyCase{"cut to size minus one", platform::kCodePageSingleByte, "abcdefgh", 5, "abcd"},
        CopyCase{"size one holds only the terminator", platform::kCodePageSingleByte, "abc", 1, ""},
        CopyCase{"exactly size minus one", platform::kCodePageSingleByte, "abcd", 5, "abcd"},
        CopyCase{"single-byte code page cuts between lead and trail", platform::kCodePageSingleByte,
                 "ab\x82\xA0", 4, "ab\x82"},
        CopyCase{"straddling double-byte character is left out", platform::kCodePageShiftJis,
                 "ab\x82\xA0", 4, "ab"},
        CopyCase{"double-byte character that fits is kept", platform::kCodePageShiftJis,
                 "ab\x82\xA0", 5, "ab\x82\xA0"},
        CopyCase{"lead byte alone before the terminator is dropped", platform::kCodePageShiftJis,
                 "ab\x82", 8, "ab"},
        CopyCase{"second range of lead bytes", platform::kCodePageShiftJis, "\xE0\x40\xE0\x40", 4,
                 "\xE0\x40"},
        CopyCase{"bytes above 0x7F that lead nothing", platform::kCodePageShiftJis, "\xA1\xA2\xA3", 3,
                 "\xA1\xA2"}),
    [](const ::testing::TestParamInfo<CopyCase>& caseInfo) {
      std::string name;
      // GoogleTest does not accept spaces or hyphens in parameter names, so "cut to size minus
      // one" becomes cut_to_size_minus_one. Labels must still differ after this replacement, as
      // names have to be unique. The cast is needed because std::isalnum is undefined for negative
      // char values.
      for (char ch : std::string(caseInfo.param.label)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// Size zero has no room even for a terminator, so the buffer must stay untouched; a negative size
// counts as the same.
TEST_F(CodePageTest, BoundedCopyWritesNothingForSizeZero) {
  char buffer[2] = {'x', 'y'};
  platform::BoundedCopy(buffer, "abc", 0);
  EXPECT_EQ(buffer[0], 'x');
  platform::BoundedCopy(buffer, "abc", -5);
  EXPECT_EQ(buffer[0], 'x');
}

TEST_F(CodePageTest, BoundedCopyReadsNullAsEmpty) {
  char buffer[4] = {'x', 'y', 'z', 'w'};
  platform::BoundedCopy(buffer, nullptr, 4);
  // Compares by length, so all four bytes must be zero and not just the first.
  EXPECT_EQ(std::string(buffer, 4), std::string(4, '\0'));
}

TEST_F(CodePageTest, BoundedCopyReadsNoFurtherThanItKeeps) {
  // A source without a terminator inside the readable bytes: the copy stops
  // after size - 1 bytes and never looks at the byte beyond.
  const char source[3] = {'a', 'b', 'c'};
  char buffer[3];
  platform::BoundedCopy(buffer, source, 3);
  EXPECT_EQ(std::string(buffer), "ab");
}

TEST_F(CodePageTest, CompareNoCaseFoldsAsciiLettersOnly) {
  EXPECT_EQ(platform::CompareNoCase("Unknown Ext", "UNKNOWN EXT"), 0);
  EXPECT_EQ(platform::CompareNoCase("unknown ext", "Unknown Ext"), 0);
  EXPECT_NE(platform::CompareNoCase("Unknown Ext", "Unknown Ext "), 0);
  EXPECT_LT(platform::CompareNoCase("abc", "abd"), 0);
  EXPECT_GT(platform::CompareNoCase("b", "A"), 0);
  // These bytes differ by 0x20, just as 'A' and 'a' do, so a fold that flips that bit without
  // checking the range would wrongly match them.
  EXPECT_NE(platform::CompareNoCase("\xC4", "\xE4"), 0);  // no folding beyond ASCII
  EXPECT_EQ(platform::CompareNoCase(nullptr, ""), 0);
}

TEST_F(CodePageTest, CompareNoCaseKeepsTrailBytesExactUnderShiftJis) {
  platform::SetProcessCodePage(platform::kCodePageShiftJis);
  // 0x82 0x61 and 0x82 0x41: the trail bytes are 'a' and 'A', which a
  // byte-wise fold would call equal; as one character they differ.
  EXPECT_NE(platform::CompareNoCase("\x82\x61", "\x82\x41"), 0);
  // Folding still applies to the single-byte letters on either side of the double-byte character.
  EXPECT_EQ(platform::CompareNoCase("X\x82\x61y", "x\x82\x61Y"), 0);
  platform::SetProcessCodePage(platform::kCodePageSingleByte);
  // Under the single-byte page the same bytes are two characters each, so 'a' and 'A' fold
  // together.
  EXPECT_EQ(platform::CompareNoCase("\x82\x61", "\x82\x41"), 0);
}

TEST_F(CodePageTest, LeadByteRangesOfShiftJis) {
  platform::SetProcessCodePage(platform::kCodePageShiftJis);
  // Both ends of the two ranges, 0x81 to 0x9F and 0xE0 to 0xFC; the next line tests the bytes just
  // outside them.
  for (int byte : {0x81, 0x9F, 0xE0, 0xFC}) EXPECT_TRUE(platform::IsLeadByte(static_cast<unsigned char>(byte))) << byte;
  for (int byte : {0x00, 0x41, 0x80, 0xA0, 0xDF, 0xFD}) EXPECT_FALSE(platform::IsLeadByte(static_cast<unsigned char>(byte))) << byte;
  platform::SetProcessCodePage(platform::kCodePageSingleByte);
  EXPECT_FALSE(platform::IsLeadByte(0x82));
}

}  // namespace
