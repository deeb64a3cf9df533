// The one-pass reading of an ANTEX section's data rows: every F8.2 field
// is the float of its decimal, and anything but rows as the format writes
// them is left to the general reading (false), whose results
// AntexTableTest compares with these.
#include "antdb/src/AntexRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using antdb::AntexRowLayout;
using antdb::ReadAntexRows;

// Writes the F8.2 field of `magnitude` hundredths, negative or not, to
// out[0..7], right-aligned as ANTEX writes it: at least "0.00".
// REQUIRES: it fits.
void WriteField(std::uint32_t magnitude, bool negative, char* out) {
  std::memset(out, ' ', 8);
  int at = 7;
  for (int digits = 0; digits < 3 || magnitude != 0; ++digits, magnitude /= 10) {
    if (at == 5) out[at--] = '.';
    out[at--] = static_cast<char>('0' + magnitude % 10);
  }
  if (negative) out[at] = '-';
}

std::string Field(std::uint32_t magnitude, bool negative) {
  std::string field(8, ' ');
  WriteField(magnitude, negative, field.data());
  return field;
}

// The float that the general reading gives the field: the double nearest
// the decimal (one correctly rounded division of exact numbers) as a float.
float ValueOf(std::uint32_t magnitude, bool negative) {
  const double value = static_cast<double>(magnitude) / 100.0;
  return static_cast<float>(negative ? -value : value);
}

std::uint32_t BitsOf(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// ReadAntexRows on `text`, with the bytes it may read past it: true and
// the values, or false.
struct Read {
  bool read = false;
  std::vector<float> values;
};

Read ReadRows(const std::string& text, const AntexRowLayout& layout) {
  std::string padded = text + std::string(antdb::kAntexRowsReadPast, '\0');
  Read result;
  result.values.resize(static_cast<std::size_t>(layout.rowCount * layout.valuesPerRow) + antdb::kAntexRowsWritePast);
  result.read = ReadAntexRows(std::string_view(padded.data(), text.size()), layout, result.values.data());
  result.values.resize(static_cast<std::size_t>(layout.rowCount * layout.valuesPerRow));
  return result;
}

TEST(AntexRows, EveryFieldOfTheFormF8Point2IsTheFloatOfItsDecimal) {
  // Every field that F8.2 can hold: 0.00 to 99999.99, and -0.00 to
  // -9999.99, in NOAZI rows of kFields values (the last row's tail repeats
  // its last field).
  constexpr std::uint32_t kFields = 1 << 16;
  const AntexRowLayout layout{1, static_cast<int>(kFields), 0.0};
  std::string row = "   NOAZI" + std::string(8 * kFields, ' ') + "\n";
  std::uint32_t checked = 0;
  for (const bool negative : {false, true}) {
    const std::uint32_t end = negative ? 1000000 : 10000000;
    for (std::uint32_t first = 0; first < end; first += kFields) {
      for (std::uint32_t k = 0; k < kFields; ++k) WriteField(std::min(first + k, end - 1), negative, &row[8 + 8 * k]);
      const Read got = ReadRows(row, layout);
      ASSERT_TRUE(got.read) << "fields from " << Field(first, negative);
      for (std::uint32_t k = 0; k < kFields; ++k) {
        const std::uint32_t magnitude = std::min(first + k, end - 1);
        ASSERT_EQ(BitsOf(got.values[k]), BitsOf(ValueOf(magnitude, negative))) << Field(magnitude, negative);
      }
      checked += std::min(kFields, end - first);
    }
  }
  EXPECT_EQ(checked, 11000000u);
}

// A section as the format writes it: NOAZI and the azimuths 0, 180 and
// 360, each with five values, LF-ended.
constexpr AntexRowLayout kLayout{4, 5, 180.0};
const std::string kRows =
    "   NOAZI    0.00   -0.00   12.34  -99.99 9999.99\n"
    "     0.0    1.00    2.00    3.00    4.00    5.00\n"
    "   180.0   -1.50  -01.50-9999.90   00.01-9999.99\n"
    "   360.0    0.01   -0.0199999.99    1.23    4.56\n";
const std::vector<float> kValues = {0.0f,  -0.0f, 12.34f,   -99.99f, 9999.99f,  1.0f,  2.0f,   3.0f,      4.0f,  5.0f,
                                    -1.5f, -1.5f, -9999.9f, 0.01f,   -9999.99f, 0.01f, -0.01f, 99999.99f, 1.23f, 4.56f};

TEST(AntexRows, RowsAsWrittenGiveEveryValueAndTheSignOfNegativeZero) {
  const Read got = ReadRows(kRows, kLayout);
  ASSERT_TRUE(got.read);
  ASSERT_EQ(got.values.size(), kValues.size());
  for (std::size_t i = 0; i < kValues.size(); ++i) EXPECT_EQ(BitsOf(got.values[i]), BitsOf(kValues[i])) << i;
}

// kRows with `from` (which must be there) replaced by `to`.
std::string Edited(const std::string& from, const std::string& to) {
  std::string text = kRows;
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

struct Case {
  const char* name;
  std::string text;
  AntexRowLayout layout;
  bool read;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::string CrLf(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

const Case kCases[] = {
    {"AsWritten", kRows, kLayout, true},
    {"EveryLineEndedByCrLf", CrLf(kRows), kLayout, true},
    {"LastRowWithoutLineEnd", kRows.substr(0, kRows.size() - 1), kLayout, true},
    {"AzimuthsOfAStepThatIsNoTenth", Edited("   180.0", "     0.0").replace(3 * 49, 8, "     0.1"),
     AntexRowLayout{4, 5, 0.04}, true},
    {"NegativeZeroAzimuth", Edited("     0.0", "    -0.0"), kLayout, true},
    {"AzimuthJustWithinTolerance", Edited("   360.0", "   360.1"), AntexRowLayout{4, 5, 180.03}, true},
    // What the general reading takes or reports: not read here.
    {"AzimuthOffByATenth", Edited("   180.0", "   180.1"), kLayout, false},
    {"NegativeAzimuth", Edited("   180.0", "  -180.0"), kLayout, false},
    {"AzimuthWithTwoDecimals", Edited("   180.0", "  180.00"), kLayout, false},
    {"AzimuthLeftAligned", Edited("   180.0", "180.0   "), kLayout, false},
    {"NoNoaziRow", Edited("   NOAZI", "   NOAZ "), kLayout, false},
    {"NoaziNotRightAligned", Edited("   NOAZI", "NOAZI   "), kLayout, false},
    {"SpaceInsideANumber", Edited("   12.34", "  1 2.34"), kLayout, false},
    {"SignAfterADigit", Edited("   12.34", "  1-2.34"), kLayout, false},
    {"TwoSigns", Edited("  -99.99", " --99.99"), kLayout, false},
    {"SignAfterASpaceAfterIt", Edited("  -99.99", "  - 9.99"), kLayout, false},
    {"PlusSign", Edited("   12.34", "  +12.34"), kLayout, false},
    {"NoDigitBeforeThePoint", Edited("   -0.00", "    -.00"), kLayout, false},
    {"PointElsewhere", Edited("-9999.90", " -9999.9"), kLayout, false},
    {"OneDigitAfterThePoint", Edited("   12.34", "   123.4"), kLayout, false},
    {"NoPoint", Edited("   12.34", "    1234"), kLayout, false},
    {"CommaForThePoint", Edited("   12.34", "   12,34"), kLayout, false},
    {"LetterForADigit", Edited("   12.34", "   1O.34"), kLayout, false},
    {"Exponent", Edited("   12.34", " 1.23E+1"), kLayout, false},
    {"Tab", Edited("   12.34", "\t  12.34"), kLayout, false},
    {"NulByte", Edited("   12.34", std::string("   1\0.34", 8)), kLayout, false},
    {"NulByteInAHead", Edited("   NOAZI", std::string(" \0 NOAZI", 8)), kLayout, false},
    {"LineFeedInARow", Edited("   12.34", "   \n2.34"), kLayout, false},
    {"TrailingBlank", Edited("    5.00\n", "    5.00 \n"), kLayout, false},
    {"ARowShortOfAValue", Edited("    4.00    5.00\n", "    4.00\n"), kLayout, false},
    {"TwoRowsOnOneLine", Edited("    5.00\n", "    5.00"), kLayout, false},
    {"LoneCrAfterARow", Edited("    5.00\n", "    5.00\r"), kLayout, false},
    {"LoneCrAtTheEnd", kRows.substr(0, kRows.size() - 1) + "\r", kLayout, false},
    {"ARowMoreThanTheSection", kRows + "   360.0    0.01   -0.01    0.00    1.23    4.56\n", kLayout, false},
    {"ARowFewerThanTheSection", kRows, AntexRowLayout{5, 5, 180.0}, false},
};

class AntexRowForms : public testing::TestWithParam<Case> {};

TEST_P(AntexRowForms, AreReadHereOnlyAsTheFormatWritesThem) {
  const Case& c = GetParam();
  const Read got = ReadRows(c.text, c.layout);
  ASSERT_EQ(got.read, c.read);
  if (!c.read) return;
  const Read written = ReadRows(kRows, kLayout);
  ASSERT_TRUE(written.read);
  for (std::size_t i = 0; i < got.values.size(); ++i) {
    EXPECT_EQ(BitsOf(got.values[i]), BitsOf(written.values[i])) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, AntexRowForms, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
