#include "FixedColumns.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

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
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  constexpr int kMaxDigits = 15;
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
