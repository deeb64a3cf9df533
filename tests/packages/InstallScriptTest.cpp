// scripts/install-dependencies.sh for a user who is not root and has no
// sudo: it names what to run as root instead of failing on a missing sudo.
// The machine's dpkg is replaced by stand-ins that report every package
// missing, and the script runs with a PATH that holds no sudo, as a user
// other than root (setpriv drops root's identity when the test has it).
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/packages/CommandOutput.h"
#include "tests/support/ScratchDirectory.h"

namespace packagestest {
namespace {

namespace fs = std::filesystem;

const fs::path kScript = fs::path(ANTFAC_SOURCE_DIR) / "scripts/install-dependencies.sh";

// What the script prints, with its exit status, run with `arguments`.
struct ScriptRun {
  std::string output;
  int status;
};

ScriptRun RunAsUserWithoutSudo(const std::string& arguments) {
  testsupport::ScratchDirectory bin;
  // dpkg-query finds nothing installed; dpkg has no foreign architecture.
  bin.Write("dpkg-query", "#!/bin/bash\nexit 1\n");
  bin.Write("dpkg", "#!/bin/bash\nexit 0\n");
  for (const char* stub : {"dpkg-query", "dpkg"}) chmod((bin.Path() / stub).c_str(), 0755);
  for (const char* tool : {"bash", "grep", "id"}) fs::create_symlink(fs::path("/bin") / tool, bin.Path() / tool);
  // A copy of the script beside the stand-ins: the user the script runs as
  // must read them all, and the checkout may lie where only root can (in
  // root's home).
  fs::copy_file(kScript, bin.Path() / "install-dependencies.sh");
  chmod(bin.Path().c_str(), 0755);
  const std::string asUser = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const std::string status = "; echo \"status $?\"";
  const std::string output =
      CommandOutput(asUser + "/usr/bin/env -i PATH=" + ShellQuoted(bin.Path().string()) + " bash " +
                        ShellQuoted((bin.Path() / "install-dependencies.sh").string()) + " " + arguments + " 2>&1" +
                        status,
                    false);
  const size_t at = output.rfind("status ");
  return {output.substr(0, at), at == std::string::npos ? -1 : std::stoi(output.substr(at + 7))};
}

TEST(InstallScriptTest, AUserWithoutRootOrSudoIsToldWhatToRunAsRoot) {
  const ScriptRun run = RunAsUserWithoutSudo("--tests");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("needs root, and this user is not root and has no sudo"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("As root, run: dpkg --add-architecture i386"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("apt-get install --no-install-recommends build-essential cmake"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find(" wine32:i386"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("command not found"), std::string::npos) << run.output;
}

TEST(InstallScriptTest, WithoutTheTestsNoArchitectureIsAdded) {
  const ScriptRun run = RunAsUserWithoutSudo("");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_EQ(run.output.find("dpkg --add-architecture"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("wine"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace packagestest
