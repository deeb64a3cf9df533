/*
 * Damages a text in place by a random number of edits drawn from one table, and joins their
 * descriptions in the order they were made. Each edit works on what the previous one left, so
 * offsets and line numbers refer to the text at that step. Every edit copes with an empty text,
 * and one that finds nothing to change says so instead of failing. All choices come from the
 * caller's generator.
 */
#include "tests/support/TextDamage.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace testsupport {
namespace {

using Random = std::mt19937;

// A number from 0 to bound - 1. Zero is caught first because bound - 1 would wrap round to the
// largest size_t. The standard leaves the distribution's algorithm open, so a seed may give other
// edits with another standard library.
size_t Below(Random& random, size_t bound) {
  return bound == 0 ? 0 : std::uniform_int_distribution<size_t>(0, bound - 1)(random);
}

int LineNumberAt(const std::string& text, size_t offset) {
  const auto end = text.begin() + static_cast<long>(std::min(offset, text.size()));
  return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

// A line's first byte and its end (the line feed, or the end of the text).
struct LineSpan {
  size_t begin = 0;
  size_t end = 0;
};

// A feed at the very end opens no further line, while a blank line gives an empty span: "a\n\nb"
// yields 0-1, 2-2 and 3-4.
std::vector<LineSpan> Lines(const std::string& text) {
  std::vector<LineSpan> lines;
  size_t begin = 0;
  while (begin < text.size()) {
    const size_t feed = text.find('\n', begin);
    const size_t end = feed == std::string::npos ? text.size() : feed;
    lines.push_back({begin, end});
    begin = end + 1;
  }
  return lines;
}

// The edits call this after changing the text. The line number still holds, since only feeds
// before the offset count and those bytes are untouched.
std::string At(const std::string& text, size_t offset) {
  return "byte " + std::to_string(offset) + " (line " + std::to_string(LineNumberAt(text, offset)) + ")";
}

std::string FlipBit(std::string& text, Random& random) {
  if (text.empty()) return "no byte to flip";
  const size_t at = Below(random, text.size());
  const int bit = static_cast<int>(Below(random, 8));
  text[at] = static_cast<char>(text[at] ^ (1 << bit));
  return "flip bit " + std::to_string(bit) + " of " + At(text, at);
}

std::string InsertByte(std::string& text, Random& random) {
  // One more place than there are bytes, so the new byte can also go at the end.
  const size_t at = Below(random, text.size() + 1);
  const int byte = static_cast<int>(Below(random, 256));
  text.insert(at, 1, static_cast<char>(byte));
  return "insert byte " + std::to_string(byte) + " at " + At(text, at);
}

std::string DeleteBytes(std::string& text, Random& random) {
  if (text.empty()) return "no byte to delete";
  const size_t at = Below(random, text.size());
  const size_t count = 1 + Below(random, 8);
  text.erase(at, count);
  return "delete " + std::to_string(count) + " bytes at " + At(text, at);
}

std::string DuplicateLine(std::string& text, Random& random) {
  const std::vector<LineSpan> lines = Lines(text);
  if (lines.empty()) return "no line to duplicate";
  const size_t n = Below(random, lines.size());
  // The copy goes in front with its own feed, so a last line without one works too: "a\nb" becomes
  // "a\nb\nb".
  text.insert(lines[n].begin, text.substr(lines[n].begin, lines[n].end - lines[n].begin) + "\n");
  return "duplicate line " + std::to_string(n + 1);
}

std::string DeleteLine(std::string& text, Random& random) {
  const std::vector<LineSpan> lines = Lines(text);
  if (lines.empty()) return "no line to delete";
  const size_t n = Below(random, lines.size());
  // The + 1 takes the feed along. For a last line without one it reaches past the end, where erase
  // stops.
  text.erase(lines[n].begin, lines[n].end + 1 - lines[n].begin);
  return "delete line " + std::to_string(n + 1);
}

std::string TruncateLine(std::string& text, Random& random) {
  const std::vector<LineSpan> lines = Lines(text);
  if (lines.empty()) return "no line to truncate";
  const size_t n = Below(random, lines.size());
  // Anything from 0 to the whole length, which changes nothing. The feed stays, so the line count
  // does too.
  const size_t keep = Below(random, lines[n].end - lines[n].begin + 1);
  text.erase(lines[n].begin + keep, lines[n].end - lines[n].begin - keep);
  return "cut line " + std::to_string(n + 1) + " after " + std::to_string(keep) + " bytes";
}

// Numbers that a parser must refuse or survive: beyond double, float, int32
// and int16, tiny, a hair below a whole degree, hexadecimal, not numbers at
// all, and a sign alone.
const char* const kOddNumbers[] = {
    "99999999999999999999999", "1e308", "-1e308", "1e999", "1e39", "3.5e38", "1e-320", "1e-400",
    "2147483648", "-2147483649", "32768", "-32769", "65536", "0", "-0", "0.0000001", "89.9999999",
    "359.9999999", "1e5", "0x1p3", "1.2.3", "nan", "-nan", "inf", "-", "+", ".", "",
};

// Searches from a random byte onwards, then once more from the start if no digit follows. The hit
// may lie inside a number, so it is widened both ways over digits, points, signs and exponent
// letters: a hit on the 2 of "-12.5e3" replaces all of it. Numbers that touch, as in "1.0-2.5", go
// as one. The replacement is not padded, so later columns of the line can move.
std::string ReplaceNumber(std::string& text, Random& random) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const size_t from = Below(random, text.size());
  size_t at = std::find_if(text.begin() + static_cast<long>(from), text.end(), isDigit) - text.begin();
  if (at == text.size()) at = std::find_if(text.begin(), text.end(), isDigit) - text.begin();
  if (at == text.size()) return "no number to replace";
  const auto inNumber = [&](size_t i) {
    const char c = text[i];
    return isDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
  };
  size_t begin = at;
  while (begin > 0 && inNumber(begin - 1)) --begin;
  size_t end = at;
  while (end < text.size() && inNumber(end)) ++end;
  const std::string old = text.substr(begin, end - begin);
  const std::string odd = kOddNumbers[Below(random, std::size(kOddNumbers))];
  text.replace(begin, end - begin, odd);
  return "replace number \"" + old + "\" at " + At(text, begin) + " by \"" + odd + "\"";
}

// Record labels stand in columns 61-80: move the rest of a long line one
// column to the left or to the right.
std::string ShiftLabel(std::string& text, Random& random) {
  std::vector<LineSpan> labelled;
  for (const LineSpan& line : Lines(text)) {
    // More than 60 bytes means that column 61 exists, so there is something to shift.
    if (line.end - line.begin > 60) labelled.push_back(line);
  }
  if (labelled.empty()) return "no label to shift";
  const LineSpan line = labelled[Below(random, labelled.size())];
  // Offset 59 is column 60, just before the label. A blank inserted here moves the label's start
  // to column 62; erasing the byte moves it to column 60.
  const size_t column60 = line.begin + 59;
  if (Below(random, 2) == 0) {
    text.insert(column60, 1, ' ');
    return "shift the label of line " + std::to_string(LineNumberAt(text, line.begin)) + " right";
  }
  text.erase(column60, 1);
  return "shift the label of line " + std::to_string(LineNumberAt(text, line.begin)) + " left";
}

std::string TruncateFile(std::string& text, Random& random) {
  const size_t keep = Below(random, text.size() + 1);
  text.resize(keep);
  return "truncate the file after " + std::to_string(keep) + " bytes";
}

using Edit = std::string (*)(std::string&, Random&);
// Each entry is equally likely. Adding or reordering entries changes what a given seed produces.
const Edit kEdits[] = {FlipBit,      InsertByte,    DeleteBytes, DuplicateLine, DeleteLine,
                       TruncateLine, ReplaceNumber, ShiftLabel,  TruncateFile};

}  // namespace

// maxEdits must not be negative, as the cast would turn it into a huge bound; 0 still makes one
// edit.
std::string Damage(std::string& text, Random& random, int maxEdits) {
  const size_t count = 1 + Below(random, static_cast<size_t>(maxEdits));
  std::string done;
  for (size_t k = 0; k < count; ++k) {
    if (!done.empty()) done += "; ";
    done += kEdits[Below(random, std::size(kEdits))](text, random);
  }
  return done;
}


}  // namespace testsupport
