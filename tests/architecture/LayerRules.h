// The rules that an include graph is held to: a table of the areas each area
// may include, and file-level exceptions (one file may include one header
// across an edge that the table does not allow). An include within one area
// is always allowed.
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

// `file` may include `header` (paths relative to the tree).
struct FileException {
  std::string file;
  std::string header;
};

struct LayerRules {
  std::vector<Layer> layers;
  std::vector<FileException> exceptions;
};

// One line per include that reaches nothing in the tree or crosses an edge
// that the rules do not allow, naming file and line.
std::vector<std::string> Breaches(const LayerRules& rules, const std::vector<Include>& includes);

// One line per allowed edge and per exception that no include uses: the
// rules say no more than the code does.
std::vector<std::string> UnusedRules(const LayerRules& rules,
                                     const std::vector<Include>& includes);

}  // namespace architecture

#endif  // ANTFAC_TESTS_ARCHITECTURE_LAYERRULES_H
