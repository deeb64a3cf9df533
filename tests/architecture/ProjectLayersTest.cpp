// What the build cannot say about the includes of the shipped folders
// (docs/architecture.md, "What the test checks"): a name found beside the
// including file passes every include root; and the public header folders,
// the host and the database library are held to a table of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "tests/architecture/IncludeGraph.h"
#include "tests/architecture/LayerRules.h"

#ifndef ANTFAC_SOURCE_DIR
#error "ANTFAC_SOURCE_DIR must name the source tree"
#endif

namespace {

using architecture::Include;
using architecture::LayerRules;

// Everything the project ships.
const std::vector<std::string> kProjectFolders = {"include", "fileio", "platform", "binding", "antenna",
                                                  "factory", "shell",  "host",     "antdb"};

// The areas held to a table, and their table. The public headers and the
// file-reading library include nothing else; the host and the database
// library stand apart from the component: neither includes it, and the
// library has text helpers of its own, so nothing of the component's
// platform layer is in it.
const std::vector<std::string> kTableFolders = {"include", "fileio", "antdb/include/pcvlib",
                                                "antdb/include/antdb", "antdb", "host"};
const LayerRules kProjectRules = {
    {"include", {}},
    {"antdb/include/pcvlib", {}},
    {"antdb/include/antdb", {}},
    {"fileio", {}},
    {"antdb", {"antdb/include/pcvlib", "antdb/include/antdb", "fileio"}},
    {"host", {"include", "fileio", "platform", "antdb/include/antdb"}},
};

const std::vector<Include>& ProjectIncludes() {
  static const std::vector<Include> includes =
      architecture::ReadIncludes(ANTFAC_SOURCE_DIR, kProjectFolders);
  return includes;
}

std::vector<Include> IncludesUnder(const std::string& folder) {
  const std::string prefix = folder + "/";
  std::vector<Include> own;
  std::copy_if(ProjectIncludes().begin(), ProjectIncludes().end(), std::back_inserter(own),
               [&](const Include& include) {
                 return include.file.compare(0, prefix.size(), prefix) == 0 &&
                        architecture::AreaOf(include.file) == architecture::AreaOf(prefix);
               });
  return own;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

class FolderIncludesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FolderIncludesTest, CrossOnlyAllowedEdges) {
  const std::vector<Include> own = IncludesUnder(GetParam());
  ASSERT_FALSE(own.empty()) << "no include read under " << GetParam();
  const std::vector<std::string> breaches = architecture::Breaches(kProjectRules, own);
  EXPECT_TRUE(breaches.empty()) << "includes that break the layers (docs/architecture.md):"
                                << Lines(breaches);
}

INSTANTIATE_TEST_SUITE_P(Project, FolderIncludesTest, ::testing::ValuesIn(kTableFolders),
                         [](const ::testing::TestParamInfo<std::string>& folder) {
                           std::string name = folder.param;
                           std::replace(name.begin(), name.end(), '/', '_');
                           return name;
                         });

TEST(ProjectLayersTest, NoIncludeLeavesItsAreaByARelativePath) {
  const std::vector<std::string> crossings = architecture::RelativeCrossings(ProjectIncludes());
  EXPECT_TRUE(crossings.empty()) << "write these from the tree root, where the layers' include "
                                    "roots check them:"
                                 << Lines(crossings);
}

}  // namespace
