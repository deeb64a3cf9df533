// The project's include rule: every include of its own folders crosses only
// an edge of the layer table below or one of its two file-level exceptions,
// and the table says no more than the code does. docs/architecture.md shows
// the same table and explains it; change both together.
#include <gtest/gtest.h>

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

// The folders whose includes the rule covers: everything the project ships.
const std::vector<std::string> kProjectFolders = {
    "include", "platform", "pcvlib", "containers", "antenna",
    "factory", "shell",    "host",   "antdb"};

// Who may include whom. The component's layers point down: shell, factory,
// antenna, containers; each uses the ones below it, the binding of the
// database library (pcvlib), the library's record layouts (pcvlib/include),
// the platform layer and the interface headers (include). The host and the
// database library stand apart: neither includes the component.
const LayerRules kProjectRules = {
    {
        {"include", {}},
        {"pcvlib/include", {}},
        {"platform", {"include"}},
        {"pcvlib", {"pcvlib/include", "platform"}},
        {"containers", {"include", "platform", "pcvlib"}},
        {"antenna", {"include", "platform", "pcvlib", "pcvlib/include", "containers"}},
        {"factory", {"include", "platform", "pcvlib", "containers", "antenna"}},
        {"shell", {"include", "platform", "pcvlib", "antenna", "factory"}},
        {"host", {"include", "platform", "antdb/include"}},
        {"antdb/include", {}},
        // The library has text helpers of its own: nothing of the
        // component's platform layer is in it.
        {"antdb", {"pcvlib/include", "antdb/include"}},
    },
    {
        // Every lookup first makes sure that a database is open.
        {"factory/LookupRules.cpp", "shell/Database.h"},
        // The iterator fills itself with antennas from the cache.
        {"containers/CAntIter.cpp", "antenna/AntennaCache.h"},
    },
};

const std::vector<Include>& ProjectIncludes() {
  static const std::vector<Include> includes =
      architecture::ReadIncludes(ANTFAC_SOURCE_DIR, kProjectFolders);
  return includes;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

class FolderIncludesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FolderIncludesTest, CrossOnlyAllowedEdges) {
  const std::string prefix = GetParam() + "/";
  std::vector<Include> own;
  for (const Include& include : ProjectIncludes()) {
    if (include.file.compare(0, prefix.size(), prefix) == 0) own.push_back(include);
  }
  ASSERT_FALSE(own.empty()) << "no include read under " << GetParam();
  const std::vector<std::string> breaches = architecture::Breaches(kProjectRules, own);
  EXPECT_TRUE(breaches.empty()) << "includes that break the layers (docs/architecture.md):"
                                << Lines(breaches);
}

INSTANTIATE_TEST_SUITE_P(Project, FolderIncludesTest, ::testing::ValuesIn(kProjectFolders),
                         [](const ::testing::TestParamInfo<std::string>& folder) {
                           return folder.param;
                         });

TEST(ProjectLayersTest, EveryAllowedEdgeAndExceptionIsInUse) {
  const std::vector<std::string> unused =
      architecture::UnusedRules(kProjectRules, ProjectIncludes());
  EXPECT_TRUE(unused.empty()) << "remove from the table here and from docs/architecture.md:"
                              << Lines(unused);
}

}  // namespace
