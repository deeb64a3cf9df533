// Runs the built antfac program as a user would: a child process with the
// given arguments, in a given working directory, with standard output and
// standard error captured apart.
#ifndef ANTFAC_TESTS_PROGRAM_PROGRAMRUNNER_H
#define ANTFAC_TESTS_PROGRAM_PROGRAMRUNNER_H

#include <filesystem>
#include <string>
#include <vector>

namespace programtest {

struct ProgramRun {
  int status = -1;  // exit status; -1 when the program did not exit normally
  bool timedOut = false;  // killed after kRunLimit: it hung
  std::string out;
  std::string err;
};

// How long a run may take before it counts as hung and is killed. Far above
// any command's time (also under the sanitizers and valgrind), so that it
// only ever tells a blocked program from one that returns.
constexpr int kRunLimitSeconds = 60;

// Runs `executable` with `arguments` (no shell: each is passed as it is) in
// `workingDirectory` (the current one when empty), with standard input read
// from `standardInput` (/dev/null when empty). A run that passes
// kRunLimitSeconds is killed and reported as timedOut.
ProgramRun RunExecutable(const std::filesystem::path& executable,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDirectory = {},
                         const std::filesystem::path& standardInput = {});

// RunExecutable with the antfac program of this build.
ProgramRun RunAntfac(const std::vector<std::string>& arguments,
                     const std::filesystem::path& workingDirectory = {},
                     const std::filesystem::path& standardInput = {});

// The program under test: the one that ANTFAC_PROGRAM_UNDER_TEST names (an
// installed program), else the one of this build. And the fixture directory
// of these tests.
std::filesystem::path AntfacPath();
std::filesystem::path FixturePath(const std::string& name);

}  // namespace programtest

#endif  // ANTFAC_TESTS_PROGRAM_PROGRAMRUNNER_H
