#include "FixedColumns.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "FixedPointField.h"

namespace antdb {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The shape check that from_chars alone does not make: it accepts "inf",
// "nan" and hexadecimal forms that no table file uses.
bool IsDecimalShape(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == text.size();
}

// `p` moved past the blanks that begin [p, end). Records are mostly
// blanks: eight bytes are looked at at a time, and in a word that holds
// something else, its leading spaces are counted by halves (4, 2, 1).
const char* SkipBlanks(const char* p, const char* end) {
  while (end - p >= 8) {
    if (std::memcmp(p, "        ", 8) == 0) {
      p += 8;
      continue;
    }
    p += std::memcmp(p, "    ", 4) == 0 ? 4 : 0;
    p += std::memcmp(p, "  ", 2) == 0 ? 2 : 0;
    p += *p == ' ' ? 1 : 0;
    if (*p != '\t') return p;
    ++p;
  }
  while (p != end && IsBlank(*p)) ++p;
  return p;
}

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kMaxDigits = 15;

// The numbers of table files are mostly short decimals ("-0.30", "90.0"):
// those are read here, exactly and without from_chars. Up to 15 digits the
// digits make an integer below 2^53 and 10^(fraction digits) is exact too, so
// their quotient, one correctly rounded division, is the double nearest the
// decimal: the value from_chars gives. Only where double arithmetic is done
// in double precision (FLT_EVAL_METHOD 0): an x87 quotient rounded twice
// could differ.
//
// Reads such a number from `*at` up to the first blank or `end` and moves
// `*at` there. False, leaving both, for anything else (an exponent, more
// digits, a character that is no part of such a number), which ParseNumber
// reads the general way.
bool ReadShortDecimal(const char** at, const char* end, double* value) {
  if (FLT_EVAL_METHOD != 0) return false;
  const char* p = *at;
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '+' || *p == '-')) ++p;
  // Digits past the 15th make the number no short decimal (their sum may
  // wrap, unsigned, before it is refused).
  std::uint64_t digits = 0;
  int count = 0;
  int fraction = 0;
  int point = 0;
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
    if (digit < 10) {
      digits = digits * 10 + digit;
      ++count;
      fraction += point;
    } else if (*p == '.' && point == 0) {
      point = 1;
    } else {
      break;
    }
  }
  if ((p != end && !IsBlank(*p)) || count == 0 || count > kMaxDigits) return false;
  const double magnitude = static_cast<double>(digits) / kPowersOfTen[fraction];
  *value = negative ? -magnitude : magnitude;
  *at = p;
  return true;
}

#if defined(__SSE2__)
// ReadPointField<2> for the two fields of 8 bytes at `p`, with the 16
// bytes in one SSE2 register: each byte classed (space, '-', '.', digit) by
// compares, the classes checked per field as bit masks, and the digits made
// two integers by multiply-adds of neighbouring bytes (10 and 1, then 100
// and 1, then 1000 and 1: "  -12.34" is 0 0 0 1 2 0 3 4 as digits, the
// point a 0, then 00 12 ·2 34, then 0012 and 234, then 1234), each divided
// by 100 in double and given its sign. The same values as ReadPointField<2>
// (the same integer and one correctly rounded division); false, with
// `values` unspecified, when either field is not of that form.
inline bool ReadPointTwoPair(const char* p, double* values) {
  const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i digits = _mm_sub_epi8(text, _mm_set1_epi8('0'));
  const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(digits, _mm_set1_epi8(9)), digits);
  const __m128i minusBytes = _mm_cmpeq_epi8(text, _mm_set1_epi8('-'));
  const unsigned space = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(text, _mm_set1_epi8(' '))));
  const unsigned minus = static_cast<unsigned>(_mm_movemask_epi8(minusBytes));
  const unsigned point = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(text, _mm_set1_epi8('.'))));
  const unsigned digit = static_cast<unsigned>(_mm_movemask_epi8(isDigit));
  // Each field, bit i of its byte of the masks for its byte i: the point
  // at byte 5, spaces that begin it, at most one '-' right after them, and
  // digits in every other byte, those before the point (byte 4) and after
  // it (6, 7) among them. Both fields are checked at once in the 16 bits:
  // with the points in place, a field's spaces are at most its bytes 0-4,
  // so adding 1 to each field's spaces carries into no other field; they
  // begin the field when that sum shares no bit with them, and the sum is
  // the one bit where the '-' may stand.
  const unsigned afterSpaces = space + 0x0101;
  if (point != 0x2020 || (digit & 0xD0D0) != 0xD0D0 || (space | minus | point | digit) != 0xFFFF ||
      (space & afterSpaces) != 0 || (minus & ~afterSpaces) != 0) {
    return false;
  }
  const __m128i zero = _mm_setzero_si128();
  const __m128i values8 = _mm_and_si128(digits, isDigit);  // spaces, sign and point as 0
  const __m128i tens = _mm_setr_epi16(10, 1, 10, 1, 1, 0, 10, 1);
  const __m128i pairs = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(values8, zero), tens),
                                        _mm_madd_epi16(_mm_unpackhi_epi8(values8, zero), tens));
  const __m128i halves = _mm_madd_epi16(pairs, _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
  const __m128i whole =
      _mm_madd_epi16(_mm_packs_epi32(halves, halves), _mm_setr_epi16(1000, 1, 1000, 1, 0, 0, 0, 0));
  const __m128d magnitude = _mm_div_pd(_mm_cvtepi32_pd(whole), _mm_set1_pd(100.0));
  // Each field's sign bit from its '-' byte (0xFF), summed over its eight
  // bytes: 255 for a field with one, 0 for one without.
  const __m128i signs = _mm_slli_epi64(_mm_srli_epi64(_mm_sad_epu8(minusBytes, zero), 7), 63);
  _mm_storeu_pd(values, _mm_xor_pd(magnitude, _mm_castsi128_pd(signs)));
  return true;
}
#endif

// One field of `width` bytes at `p` read as a right-aligned short decimal:
// spaces, then a short decimal (ReadShortDecimal) up to the field's end.
// False for anything else.
inline bool ReadFieldDecimal(const char* p, int width, double* value) {
  const char* const end = p + width;
  while (p != end && *p == ' ') ++p;
  return ReadShortDecimal(&p, end, value) && p == end;
}

// ParseValues for records in the layout the formats write: nothing but
// blanks before the first field and after the last, and every field a
// right-aligned short decimal (ReadFieldDecimal). The fields are read where
// they stand, without looking for blanks between them: where the
// blank-separated reading gives `fields.count` numbers it gives these, and
// where fields run together, the reading by fields does. False, with
// `values` unspecified, for any other text.
bool ReadFieldDecimals(std::string_view text, const FieldRun& fields, double* values) {
  if (FLT_EVAL_METHOD != 0 || fields.width <= 0 || fields.count <= 0 || fields.firstColumn < 1) return false;
  const std::size_t first = static_cast<std::size_t>(fields.firstColumn - 1);
  const std::size_t width = static_cast<std::size_t>(fields.width);
  const std::size_t last = first + width * static_cast<std::size_t>(fields.count);
  if (text.size() < last || !Trim(text.substr(0, first)).empty() || !Trim(text.substr(last)).empty()) return false;
  const char* p = text.data() + first;
  for (int k = 0; k < fields.count;) {
#if defined(__SSE2__)
    // Two F8.2 fields at a time where both are; else the first alone.
    if (width == 8 && k + 1 < fields.count && ReadPointTwoPair(p, &values[k])) {
      k += 2;
      p += 2 * width;
      continue;
    }
#endif
    if ((width != 8 || !ReadPointField<2>(p, &values[k])) && !ReadFieldDecimal(p, fields.width, &values[k])) {
      return false;
    }
    ++k;
    p += width;
  }
  return true;
}

// ParseValues for the usual record: exactly `count` blank-separated short
// decimals. False, with `values` unspecified, for any other text.
bool ReadShortDecimals(std::string_view text, int count, std::vector<double>* values) {
  values->clear();
  const char* p = text.data();
  const char* const end = p + text.size();
  for (;;) {
    p = SkipBlanks(p, end);
    if (p == end) return static_cast<int>(values->size()) == count;
    double v = 0.0;
    if (static_cast<int>(values->size()) == count || !ReadShortDecimal(&p, end, &v)) return false;
    values->push_back(v);
  }
}

// Calls `visit` with each blank-separated token of `text`, in order, until it
// returns false; returns the number of tokens visited. Nothing is stored, so
// reading a record allocates nothing.
template <typename Visit>
size_t ForEachToken(std::string_view text, Visit visit) {
  size_t count = 0;
  size_t i = 0;
  while (i < text.size()) {
    i = static_cast<size_t>(SkipBlanks(text.data() + i, text.data() + text.size()) - text.data());
    const size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i == start) continue;
    ++count;
    if (!visit(text.substr(start, i - start))) break;
  }
  return count;
}

}  // namespace

bool ParseNumber(std::string_view text, double* value) {
  text = Trim(text);
  const char* at = text.data();
  double shortDecimal = 0.0;
  if (ReadShortDecimal(&at, text.data() + text.size(), &shortDecimal) && at == text.data() + text.size()) {
    *value = shortDecimal;
    return true;
  }
  if (!IsDecimalShape(text)) return false;
  if (text.front() == '+') text.remove_prefix(1);
  double parsed = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
  if (!std::isfinite(parsed)) return false;
  *value = parsed;
  return true;
}

bool ParseInteger(std::string_view text, long long* value) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  long long parsed = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
  *value = parsed;
  return true;
}

bool ParseValues(std::string_view text, const FieldRun& fields, std::vector<double>* values, std::string* error) {
  const int count = fields.count;
  const int firstColumn = fields.firstColumn;
  const int width = fields.width;
  values->resize(static_cast<std::size_t>(count > 0 ? count : 0));
  if (ReadFieldDecimals(text, fields, values->data())) return true;
  if (ReadShortDecimals(text, count, values)) return true;
  values->clear();
  // One pass over the blank-separated tokens: each is read as a number until
  // the first that is none, and kept while there are no more than `count`.
  size_t tokens = 0;
  bool numbers = true;
  std::string_view notNumber;  // the first token that is no number
  ForEachToken(text, [&](std::string_view token) {
    ++tokens;
    if (numbers) {
      double v = 0.0;
      numbers = ParseNumber(token, &v);
      if (!numbers) {
        notNumber = token;
      } else if (static_cast<int>(tokens) <= count) {
        values->push_back(v);
      }
    }
    return true;
  });
  if (static_cast<int>(tokens) == count) {
    if (numbers) return true;
    values->clear();
    *error = "not a number: \"" + std::string(notNumber) + "\"";
    return false;
  }
  values->clear();
  // Fixed fields: only worth trying when the text is as long as they are.
  const int lastColumn = firstColumn + count * width - 1;
  if (static_cast<int>(text.size()) >= lastColumn &&
      Trim(text.substr(static_cast<size_t>(lastColumn))).empty()) {
    bool ok = true;
    for (int k = 0; k < count && ok; ++k) {
      double v = 0.0;
      ok = ParseNumber(Columns(text, firstColumn + k * width, firstColumn + (k + 1) * width - 1), &v);
      if (ok) values->push_back(v);
    }
    if (ok) return true;
    values->clear();
  }
  if (!numbers) {
    *error = "not a number: \"" + std::string(notNumber) + "\"";
    return false;
  }
  *error = "expected " + std::to_string(count) + " values, found " + std::to_string(tokens);
  return false;
}

bool CheckMillimetres(const std::vector<double>& values, std::string* error) {
  for (double v : values) {
    if (!(std::fabs(v) < kMaxMillimetres)) {
      char text[64];
      std::snprintf(text, sizeof text, "value %g mm is out of range (|value| < 100 m)", v);
      *error = text;
      return false;
    }
  }
  return true;
}

}  // namespace antdb
