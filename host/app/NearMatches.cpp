/*
 * Ranks texts by their closeness to what was typed, with one edit distance behind both the command
 * suggestions and the antenna search. The antenna search splits each name into model and radome,
 * sets aside those that differ only in radome, and ranks the rest by distance between normalised
 * forms. Both searches take their limit from the same length rule. The functions share no state,
 * so they can be called in any order.
 */
#include "host/app/NearMatches.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace app {

namespace {

char Folded(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool IsRadomeCode(const std::string& text) {
  if (text.size() != 4) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
  });
}

std::string Trim(const std::string& text) {
  const std::string::size_type first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  // A non-blank byte exists here, so find_last_not_of cannot fail.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Upper case with every run of blanks made one blank and the ends trimmed:
// the form in which names are compared for closeness.
std::string Normalised(const std::string& text) {
  std::string out;
  for (const char c : Trim(text)) {
    // Trim has removed the leading blanks, so a blank is dropped only after another blank.
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += Folded(c);
  }
  return out;
}

std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c != ' ') out += Folded(c);
  }
  return out;
}

bool EqualFolded(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Folded(x) == Folded(y); });
}

std::size_t AllowedDistance(const std::string& typed) {
  // Integer division, then the clamp: 2 bytes allow 1 edit, 7 allow 2, and 9 or more allow 3.
  return std::clamp<std::size_t>(typed.size() / 3, 1, 3);
}

}  // namespace

std::size_t EditDistance(const std::string& a, const std::string& b) {
  // Three rows of the optimal-string-alignment table: the one two back is
  // what a transposition of neighbours refers to.
  std::vector<std::size_t> twoBack(b.size() + 1);
  std::vector<std::size_t> previous(b.size() + 1);
  std::vector<std::size_t> current(b.size() + 1);
  // Row 0: building the first j bytes of `b` from nothing takes j insertions.
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const bool same = Folded(a[i - 1]) == Folded(b[j - 1]);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
      // For "lsit" against "list", i = 3 and j = 3 find "si" and "is" crossed, so the cost is
      // twoBack[1] + 1 = 1 instead of two substitutions.
      if (i > 1 && j > 1 && Folded(a[i - 1]) == Folded(b[j - 2]) && Folded(a[i - 2]) == Folded(b[j - 1])) {
        current[j] = std::min(current[j], twoBack[j - 2] + 1);
      }
    }
    // The two swaps rotate the rows without copying: the row just filled becomes `previous`, the
    // one before it `twoBack`, and the oldest is overwritten next.
    std::swap(twoBack, previous);
    std::swap(previous, current);
  }
  // The last row was swapped into `previous`; for an empty `a` this is still row 0, giving the
  // length of `b`.
  return previous[b.size()];
}

std::optional<std::string> DidYouMean(const std::string& typed,
                                      const std::vector<std::string>& candidates) {
  std::optional<std::string> best;
  // Starting one above the limit lets the strict comparison below both enforce the limit and keep
  // the earlier of two equal candidates.
  std::size_t bestDistance = AllowedDistance(typed) + 1;
  for (const std::string& candidate : candidates) {
    const std::size_t distance = EditDistance(typed, candidate);
    if (distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

IgsNameParts SplitIgsName(const std::string& name) {
  const std::string trimmed = Trim(name);
  const std::string::size_type lastBlank = trimmed.rfind(' ');
  if (lastBlank != std::string::npos) {
    const std::string radome = trimmed.substr(lastBlank + 1);
    // A last word of another length or with punctuation stays in the model. A lone "NONE" has no
    // blank before it, so it is a model too.
    if (IsRadomeCode(radome)) return {Trim(trimmed.substr(0, lastBlank)), radome};
  }
  return {trimmed, std::string()};
}

std::string JoinIgsName(const std::string& model, const std::string& radome) {
  std::string name = model;
  // Only shorter models are padded; a longer one is not cut.
  if (name.size() < 16) name.resize(16, ' ');
  return name + radome;
}

NearAntennas FindNearAntennas(const std::string& wanted, const std::vector<std::string>& names) {
  NearAntennas near;
  const IgsNameParts wantedParts = SplitIgsName(wanted);
  const std::string wantedNormalised = Normalised(wanted);
  const std::string wantedBare = WithoutBlanks(wanted);
  const std::size_t allowed = AllowedDistance(wantedNormalised);
  std::vector<std::pair<std::size_t, std::string>> close;  // (rank, name)
  for (const std::string& name : names) {
    const IgsNameParts parts = SplitIgsName(name);
    if (!wantedParts.model.empty() && !parts.radome.empty() &&
        EqualFolded(parts.model, wantedParts.model) && !EqualFolded(parts.radome, wantedParts.radome)) {
      // Once the list is full, further names of this kind are still skipped, so they never spill
      // into `close`.
      if (near.sameModel.size() < kMaxNearAntennas) near.sameModel.push_back(name);
      continue;
    }
    // The wanted name itself is no near match; one that differs in case or inner blanks goes on to
    // rank 0.
    if (Trim(name) == Trim(wanted)) continue;
    // Rank 0: the same but for case and blanks; else 1 + the distance.
    if (WithoutBlanks(name) == wantedBare) {
      close.emplace_back(0, name);
      continue;
    }
    const std::size_t distance = EditDistance(Normalised(name), wantedNormalised);
    if (distance <= allowed) close.emplace_back(1 + distance, name);
  }
  // Sorting comes before the cut to kMaxNearAntennas so that the best survive; being stable, it
  // keeps equal ranks in the order of `names`.
  std::stable_sort(close.begin(), close.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& entry : close) {
    if (near.close.size() == kMaxNearAntennas) break;
    near.close.push_back(entry.second);
  }
  return near;
}

}  // namespace app
