/*
 * Matches names against a glob by upper-casing both texts and walking them with two indices,
 * moving the last star forward on a mismatch.
 */
#include "host/app/NamePattern.h"

#include <cctype>
#include <utility>

namespace app {

namespace {

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

NamePattern::NamePattern(std::string pattern) : pattern_("*" + Upper(std::move(pattern)) + "*") {}

// Glob matching with one backtracking point (the last '*'): linear in
// practice, never exponential.
bool NamePattern::Matches(const std::string& name) const {
  const std::string text = Upper(name);
  std::string::size_type p = 0;
  std::string::size_type t = 0;
  std::string::size_type star = std::string::npos;
  std::string::size_type resume = 0;
  while (t < text.size()) {
    if (p < pattern_.size() && (pattern_[p] == '?' || pattern_[p] == text[t])) {
      ++p;
      ++t;
    } else if (p < pattern_.size() && pattern_[p] == '*') {
      star = p++;
      resume = t;
    } else if (star != std::string::npos) {
      // The last star swallows one more byte and matching restarts behind it: for *B* on ABC, A
      // fails, then B matches.
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern_.size() && pattern_[p] == '*') ++p;
  return p == pattern_.size();
}

}  // namespace app
