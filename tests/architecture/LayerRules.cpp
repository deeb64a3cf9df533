/*
 * Checks a list of includes against a table of allowed area pairs, in both directions: Breaches
 * looks for includes that no rule covers, UnusedRules for rules that no include needs. Both reduce
 * an include to the pair of areas that AreaOf gives for its file and its target, and both work
 * from the same set of allowed pairs. The results are report lines, and an empty list means that
 * nothing was found.
 */
#include "tests/architecture/LayerRules.h"

#include <algorithm>
#include <set>
#include <utility>

namespace architecture {
namespace {

using Edge = std::pair<std::string, std::string>;  // from area, to area

// The set drops pairs listed twice and sorts by first area, then second, which fixes the order of
// the unused-edge reports.
std::set<Edge> AllowedEdges(const LayerRules& rules) {
  std::set<Edge> edges;
  for (const Layer& layer : rules.layers) {
    for (const std::string& to : layer.mayInclude) edges.emplace(layer.area, to);
  }
  return edges;
}

bool IsException(const LayerRules& rules, const Include& include) {
  return std::any_of(rules.exceptions.begin(), rules.exceptions.end(),
                     [&](const FileException& exception) {
                       return exception.file == include.file && exception.header == include.target;
                     });
}

std::string Where(const Include& include) {
  const char open = include.quoted ? '"' : '<';
  const char close = include.quoted ? '"' : '>';
  return include.file + ":" + std::to_string(include.line) + ": #include " + open + include.name +
         close;
}

}  // namespace

std::vector<std::string> Breaches(const LayerRules& rules, const std::vector<Include>& includes) {
  const std::set<Edge> allowed = AllowedEdges(rules);
  std::vector<std::string> breaches;
  for (const Include& include : includes) {
    // Tested first, because AreaOf gives an empty area for an empty path, and the include would be
    // reported as a forbidden edge instead.
    if (include.target.empty()) {
      breaches.push_back(Where(include) + " reaches no file or folder of the source tree");
      continue;
    }
    const Edge edge(AreaOf(include.file), AreaOf(include.target));
    if (edge.first == edge.second || allowed.count(edge) != 0 || IsException(rules, include)) {
      continue;
    }
    breaches.push_back(Where(include) + " reaches " + include.target + ": " + edge.first +
                       " may not include " + edge.second);
  }
  return breaches;
}

std::vector<std::string> UnusedRules(const LayerRules& rules,
                                     const std::vector<Include>& includes) {
  // Also takes in pairs within one area and pairs that only an exception permits; they do not
  // affect the result unless the table lists them, since only allowed edges are looked up in it.
  std::set<Edge> used;
  for (const Include& include : includes) {
    if (!include.target.empty()) used.emplace(AreaOf(include.file), AreaOf(include.target));
  }
  std::vector<std::string> unused;
  for (const Edge& edge : AllowedEdges(rules)) {
    if (used.count(edge) == 0) {
      unused.push_back("allowed edge " + edge.first + " -> " + edge.second +
                       " is used by no include");
    }
  }
  for (const FileException& exception : rules.exceptions) {
    const bool taken = std::any_of(includes.begin(), includes.end(), [&](const Include& include) {
      return include.file == exception.file && include.target == exception.header;
    });
    if (!taken) {
      unused.push_back("exception " + exception.file + " -> " + exception.header +
                       ": the file does not include the header");
    }
  }
  return unused;
}

}  // namespace architecture
