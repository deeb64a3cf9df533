// Near matches for what a person typed: "did you mean" for a misspelt
// command, option or value, and the antenna names of a database near a name
// that it lacks. Pure functions over texts; any thread.
#ifndef ANTFAC_HOST_APP_NEARMATCHES_H
#define ANTFAC_HOST_APP_NEARMATCHES_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The edit distance of `a` and `b` (insertions, deletions, substitutions
// and swaps of two neighbouring bytes, one each; optimal string alignment),
// compared without regard to ASCII case.
std::size_t EditDistance(const std::string& a, const std::string& b);

// The candidate nearest to `typed` when it is near enough to be what was
// meant: at most a third of the typed length away (at least 1, at most 3).
// Ties go to the earlier candidate.
std::optional<std::string> DidYouMean(const std::string& typed,
                                      const std::vector<std::string>& candidates);

// An IGS antenna name split into its model (columns 1-16, trimmed) and
// radome code (columns 17-20). A name that is not in the IGS form is a
// model without a radome. The form is also recognised with any number of
// blanks between the model and a radome of four letters or digits (in any
// case, as people type them).
struct IgsNameParts {
  std::string model;
  std::string radome;  // empty when the name has none
};
IgsNameParts SplitIgsName(const std::string& name);

// The IGS form of model and radome: the model padded with blanks to 16
// bytes, then the radome ("LEIAR25.R3      NONE").
std::string JoinIgsName(const std::string& model, const std::string& radome);

// What a database holds near a name that it lacks.
struct NearAntennas {
  // Names of the same model with another radome (both compared ignoring
  // case), in the order of `names`.
  std::vector<std::string> sameModel;
  // Other names close to the wanted one, best first: equal but for case
  // and blanks, then by edit distance (blanks collapsed, case ignored).
  std::vector<std::string> close;
};

// At most kMaxNearAntennas of each kind.
constexpr std::size_t kMaxNearAntennas = 8;
NearAntennas FindNearAntennas(const std::string& wanted, const std::vector<std::string>& names);

}  // namespace app

#endif  // ANTFAC_HOST_APP_NEARMATCHES_H
