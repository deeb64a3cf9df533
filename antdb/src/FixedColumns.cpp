#include "FixedColumns.h"

#include <charconv>
#include <cmath>
#include <cstdio>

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

// Calls `visit` with each blank-separated token of `text`, in order, until it
// returns false; returns the number of tokens visited. Nothing is stored, so
// reading a record allocates nothing.
template <typename Visit>
size_t ForEachToken(std::string_view text, Visit visit) {
  size_t count = 0;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i == start) continue;
    ++count;
    if (!visit(text.substr(start, i - start))) break;
  }
  return count;
}

}  // namespace

std::string_view Columns(std::string_view line, int first, int last) {
  if (first < 1 || last < first || static_cast<size_t>(first) > line.size()) return {};
  const size_t begin = static_cast<size_t>(first - 1);
  const size_t end = std::min(line.size(), static_cast<size_t>(last));
  return line.substr(begin, end - begin);
}

std::string_view Trim(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size() && IsBlank(text[begin])) ++begin;
  return TrimRight(text.substr(begin));
}

std::string_view TrimRight(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return text.substr(0, end);
}

bool ParseNumber(std::string_view text, double* value) {
  text = Trim(text);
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
  values->clear();
  const size_t tokens = ForEachToken(text, [](std::string_view) { return true; });
  if (static_cast<int>(tokens) == count) {
    bool ok = true;
    ForEachToken(text, [&](std::string_view token) {
      double v = 0.0;
      ok = ParseNumber(token, &v);
      if (!ok) {
        *error = "not a number: \"" + std::string(token) + "\"";
        return false;
      }
      values->push_back(v);
      return true;
    });
    if (!ok) values->clear();
    return ok;
  }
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
  bool numbers = true;
  ForEachToken(text, [&](std::string_view token) {
    double v = 0.0;
    numbers = ParseNumber(token, &v);
    if (!numbers) *error = "not a number: \"" + std::string(token) + "\"";
    return numbers;
  });
  if (!numbers) return false;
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
