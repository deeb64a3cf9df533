// Reading fixed-column records: column slices, trimming, and strict,
// locale-independent number parsing. Columns are 1-based and inclusive, as
// the format documents count them; a slice past the end of a line is empty
// or shortened, never out of bounds.
#ifndef ANTDB_SRC_FIXEDCOLUMNS_H
#define ANTDB_SRC_FIXEDCOLUMNS_H

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace antdb {

// Columns first..last of `line` (clipped to the line). Inline, as the two
// below: every record is cut into fields by them.
inline std::string_view Columns(std::string_view line, int first, int last) {
  if (first < 1 || last < first || static_cast<std::size_t>(first) > line.size()) return {};
  const std::size_t begin = static_cast<std::size_t>(first - 1);
  const std::size_t end = std::min(line.size(), static_cast<std::size_t>(last));
  return line.substr(begin, end - begin);
}

// `text` without trailing blanks and tabs.
inline std::string_view TrimRight(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return text.substr(0, end);
}

// `text` without leading and trailing blanks and tabs.
inline std::string_view Trim(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  return TrimRight(text.substr(begin));
}

// True when `text`, trimmed, is a whole decimal number (optional sign, '+'
// allowed, digits with an optional point, optional exponent) and finite.
// "nan", "inf", hexadecimal and trailing characters are refused.
bool ParseNumber(std::string_view text, double* value);

// True when `text`, trimmed, is a whole decimal integer (optional sign).
bool ParseInteger(std::string_view text, long long* value);

// The layout of the numbers of a record: `count` fields of `width` columns
// each, the first beginning in column `firstColumn` (1-based) of the text
// that holds them.
struct FieldRun {
  int firstColumn = 1;
  int width = 0;
  int count = 0;
};

// Reads exactly `fields.count` numbers from `text`. Blank-separated values
// are read first; if that does not give `fields.count` numbers (values that
// fill their whole field run together), the text is read by its fields, with
// nothing but blanks after them. On failure returns false and sets `error`.
bool ParseValues(std::string_view text, const FieldRun& fields, std::vector<double>* values, std::string* error);

// Largest magnitude, in millimetres, accepted for an offset or a variation.
// Real values stay below 300 mm; anything from 100 m up is a corrupt file
// (and beyond float range would turn into infinity).
constexpr double kMaxMillimetres = 1.0e5;

// True when every value lies within +-kMaxMillimetres; otherwise sets
// `error` to name the first one that does not.
bool CheckMillimetres(const std::vector<double>& values, std::string* error);

}  // namespace antdb

#endif  // ANTDB_SRC_FIXEDCOLUMNS_H
