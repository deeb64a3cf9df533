// Reading fixed-column records: column slices, trimming, and strict,
// locale-independent number parsing. Columns are 1-based and inclusive, as
// the format documents count them; a slice past the end of a line is empty
// or shortened, never out of bounds.
#ifndef ANTDB_SRC_FIXEDCOLUMNS_H
#define ANTDB_SRC_FIXEDCOLUMNS_H

#include <string>
#include <string_view>
#include <vector>

namespace antdb {

// Columns first..last of `line` (clipped to the line).
std::string_view Columns(std::string_view line, int first, int last);

// `text` without leading and trailing blanks and tabs.
std::string_view Trim(std::string_view text);
// `text` without trailing blanks and tabs.
std::string_view TrimRight(std::string_view text);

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
