/*
 * Turns a list of includes into report lines, one for each include that breaks a rule, in the
 * order of the list. Both checks reduce the including file and its target to areas with AreaOf and
 * compare them. Breaches then looks the pair up in a set built from the rules, while
 * RelativeCrossings takes no rules and considers just the names found beside the includer.
 */
#include "tests/architecture/LayerRules.h"

#include <set>
#include <utility>

namespace architecture {
namespace {

using Edge = std::pair<std::string, std::string>;  // from area, to area

// An area without a row adds no edges, so whatever it includes outside itself is a breach.
std::set<Edge> AllowedEdges(const LayerRules& rules) {
  std::set<Edge> edges;
  for (const Layer& layer : rules) {
    for (const std::string& to : layer.mayInclude) edges.emplace(layer.area, to);
  }
  return edges;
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
    // Without a target there is no area to compare, so this case is reported first and skips the
    // lookup.
    if (include.target.empty()) {
      breaches.push_back(Where(include) + " reaches no file or folder of the source tree");
      continue;
    }
    const Edge edge(AreaOf(include.file), AreaOf(include.target));
    if (edge.first == edge.second || allowed.count(edge) != 0) continue;
    breaches.push_back(Where(include) + " reaches " + include.target + ": " + edge.first +
                       " may not include " + edge.second);
  }
  return breaches;
}

std::vector<std::string> RelativeCrossings(const std::vector<Include>& includes) {
  std::vector<std::string> crossings;
  for (const Include& include : includes) {
    if (!include.besideIncluder) continue;
    const std::string from = AreaOf(include.file);
    const std::string to = AreaOf(include.target);
    // Allowed edges are not excused here; only staying within one area is.
    if (from == to) continue;
    crossings.push_back(Where(include) + " reaches " + include.target + ": " + from +
                        " reaches " + to + " past the include roots");
  }
  return crossings;
}

}  // namespace architecture
