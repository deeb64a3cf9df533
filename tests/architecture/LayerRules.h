// The rules that an include graph is held to: a table of the areas each area
// may include. An include within one area is always allowed.
#ifndef ANTFAC_TESTS_ARCHITECTURE_LAYERRULES_H
#define ANTFAC_TESTS_ARCHITECTURE_LAYERRULES_H

#include <string>
#include <vector>

#include "tests/architecture/IncludeGraph.h"

namespace architecture {

// The areas that files of `area` may include.
struct Layer {
  std::string area;
  std::vector<std::string> mayInclude;
};

using LayerRules = std::vector<Layer>;

// One line per include that reaches nothing in the tree or crosses an edge
// that the rules do not allow, naming file and line.
std::vector<std::string> Breaches(const LayerRules& rules, const std::vector<Include>& includes);

// One line per include that reaches another area by a path relative to the
// including file ("../shell/OpenDatabase.h"): the compiler finds such a name
// before it looks at any include root, so no target's roots can refuse it.
std::vector<std::string> RelativeCrossings(const std::vector<Include>& includes);

}  // namespace architecture

#endif  // ANTFAC_TESTS_ARCHITECTURE_LAYERRULES_H
