// The programs that the project's tests, builds and scripts run, found in
// the source tree.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace packagestest {

struct ProgramReference {
  std::vector<std::string> alternatives;  // names or absolute paths; any one will do
  std::string where;  // the file that runs it, relative to the top of the tree
};

// The program names of each find_program() call in CMake text: NAMES and its
// list, or the one name after the variable.
std::vector<std::vector<std::string>> FindProgramNames(std::string_view cmake);

// The tools that a CMake toolchain file sets (CMAKE_<LANG>_COMPILER,
// CMAKE_AR and the like), with ${VARIABLE}s that the file sets expanded.
std::vector<std::string> ToolchainPrograms(std::string_view cmake);

// The compilers that a script gives CMake as -DCMAKE_<LANG>_COMPILER=NAME.
std::vector<std::string> CompilerOptions(std::string_view script);

// The absolute paths that C++ test code gives RunExecutable as literals.
std::vector<std::string> ExecutedPaths(std::string_view source);

// Every program that a file under `top` runs: the commands of the shell
// scripts (scripts/, .ci/run, *.sh under tests/) and the compilers they
// pass to CMake, find_program() in every CMake file, the toolchain files'
// tools and the C++ tests' RunExecutable paths. Commands that a script runs
// by a relative path are the project's own scripts, and are left out.
std::vector<ProgramReference> ProgramReferences(const std::filesystem::path& top);

}  // namespace packagestest
