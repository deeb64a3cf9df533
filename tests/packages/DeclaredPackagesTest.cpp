// Every program that the project's tests, builds and scripts run comes from
// a package that scripts/install-dependencies.sh declares, or from one that
// such a package depends on, or from Debian's base: so a package that a
// development machine happens to have cannot hide from a fresh machine.
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "tests/packages/CommandOutput.h"
#include "tests/packages/DebianPackages.h"
#include "tests/packages/ProgramReferences.h"

namespace packagestest {
namespace {

namespace fs = std::filesystem;

const fs::path kTop = ANTFAC_SOURCE_DIR;

// The install script's groups, besides "default" (building and running),
// that what a file runs needs: "tests" for the tests, the fuzz targets, the
// benchmarks and the cross builds with their scripts; a group of its own for
// each script that only developers run.
const std::map<std::string, std::vector<std::string>> kScriptGroups = {
    {"scripts/test.sh", {"tests"}},
    {"scripts/test-m32.sh", {"tests"}},
    {"scripts/test-windows.sh", {"tests"}},
    {"scripts/fuzz.sh", {"tests"}},
    {".ci/run", {"tests"}},
    {"scripts/bench-peer.sh", {"peer-bench"}},
    {"scripts/valgrind.sh", {"tests", "valgrind"}},
    {"scripts/check-fresh-machine.sh", {"fresh-machine"}},
};
const char* const kTestFolders[] = {"tests/", "fuzz/", "bench/", "cmake/toolchains/"};

std::vector<std::string> GroupsOf(const std::string& where) {
  const auto script = kScriptGroups.find(where);
  if (script != kScriptGroups.end()) return script->second;
  for (const char* folder : kTestFolders)
    if (where.rfind(folder, 0) == 0) return {"tests"};
  return {};
}

// A root's PATH, as root has it on a fresh Debian machine.
const char* const kSearchPath[] = {"/usr/local/sbin", "/usr/local/bin", "/usr/sbin", "/usr/bin", "/sbin", "/bin"};

// The install script's groups and their packages.
std::map<std::string, std::vector<std::string>> DeclaredPackages() {
  std::istringstream lines(CommandOutput("bash " + ShellQuoted((kTop / "scripts/install-dependencies.sh").string()) +
                                         " --list"));
  std::map<std::string, std::vector<std::string>> groups;
  for (std::string group, package; lines >> group >> package;) groups[group].push_back(package);
  return groups;
}

// The file that running `program` starts, or empty when there is none.
fs::path ProgramFile(const std::string& program) {
  if (program.front() == '/') return access(program.c_str(), X_OK) == 0 ? fs::path(program) : fs::path();
  for (const char* folder : kSearchPath) {
    const fs::path candidate = fs::path(folder) / program;
    if (fs::is_regular_file(candidate) && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

std::string Joined(const std::set<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

TEST(DeclaredPackagesTest, TheInstallScriptDeclaresEveryGroupThatAScriptNeeds) {
  const auto declared = DeclaredPackages();
  ASSERT_EQ(declared.count("default"), 1U);
  for (const auto& [script, groups] : kScriptGroups) {
    EXPECT_TRUE(fs::exists(kTop / script)) << script;
    for (const std::string& group : groups) EXPECT_EQ(declared.count(group), 1U) << "no group " << group << " for " << script;
  }
}

TEST(DeclaredPackagesTest, EveryProgramThatTestsAndScriptsRunComesFromADeclaredPackage) {
  const auto declared = DeclaredPackages();
  const InstalledPackages installed = InstalledPackages::Read();
  // The packages that installing the default group and `groups` brings.
  std::map<std::vector<std::string>, std::set<std::string>> provided;
  const auto providedFor = [&](const std::vector<std::string>& groups) -> const std::set<std::string>& {
    auto found = provided.find(groups);
    if (found != provided.end()) return found->second;
    std::vector<std::string> roots = declared.at("default");
    for (const std::string& group : groups) {
      const auto packages = declared.find(group);
      if (packages != declared.end()) roots.insert(roots.end(), packages->second.begin(), packages->second.end());
    }
    return provided[groups] = installed.Closure(roots);
  };

  const std::vector<ProgramReference> references = ProgramReferences(kTop);
  ASSERT_GT(references.size(), 20U) << "the scan of the tree found too little to be right";
  std::map<std::string, fs::path> fileOf;  // program -> the file it starts, empty when none
  std::vector<fs::path> files;
  for (const ProgramReference& reference : references)
    for (const std::string& program : reference.alternatives)
      if (fileOf.count(program) == 0 && !(fileOf[program] = ProgramFile(program)).empty())
        files.push_back(fileOf[program]);
  const auto owners = OwningPackages(files);

  std::set<std::string> checked;  // the programs found and checked
  for (const ProgramReference& reference : references) {
    const std::vector<std::string> groups = GroupsOf(reference.where);
    const std::set<std::string>& allowed = providedFor(groups);
    const bool developerOnly = !groups.empty() && groups.front() != "tests";
    std::string found;
    std::set<std::string> foundOwners;
    bool fromDeclared = false;
    for (const std::string& program : reference.alternatives) {
      const fs::path& file = fileOf.at(program);
      if (file.empty()) continue;
      found = program;
      foundOwners = owners.at(file);
      for (const std::string& owner : foundOwners) fromDeclared = fromDeclared || allowed.count(owner) != 0;
      if (fromDeclared) break;
    }
    const std::string name = reference.alternatives.front();
    if (found.empty() && developerOnly) {
      // Nothing to resolve on a machine that has not installed the group.
      std::cout << name << " (" << reference.where << ") is not installed here: not checked\n";
      continue;
    }
    EXPECT_FALSE(found.empty()) << reference.where << " runs " << name << ", which is not installed";
    EXPECT_TRUE(found.empty() || fromDeclared)
        << reference.where << " runs " << found << ", which comes from "
        << (foundOwners.empty() ? std::string("no package") : Joined(foundOwners))
        << "; add that package to the \"" << (groups.empty() ? std::string("default") : groups.back())
        << "\" group of scripts/install-dependencies.sh";
    checked.insert(found);
  }
  for (const char* program : {"cmake", "ctest", "wine", "groff"})
    EXPECT_EQ(checked.count(program) + checked.count(std::string("/usr/bin/") + program), 1U)
        << program << " should have been found in the tree";
}

}  // namespace
}  // namespace packagestest
