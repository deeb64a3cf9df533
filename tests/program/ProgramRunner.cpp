/*
 * Settles which antfac executable the tests start and where their fixtures lie, and passes each
 * run on to RunExecutable.
 */
#include "tests/program/ProgramRunner.h"

#include <cstdlib>

namespace programtest {

ProgramRun RunAntfac(const std::vector<std::string>& arguments,
                     const std::filesystem::path& workingDirectory,
                     const std::filesystem::path& standardInput) {
  return RunExecutable(AntfacPath(), arguments, workingDirectory, standardInput);
}

std::filesystem::path AntfacPath() {
  // A variable that is set but empty counts as unset, so the path compiled in as ANTFAC_PROGRAM is
  // used.
  const char* installed = std::getenv("ANTFAC_PROGRAM_UNDER_TEST");
  return installed != nullptr && *installed != '\0' ? std::filesystem::path(installed)
                                                     : std::filesystem::path(ANTFAC_PROGRAM);
}

std::filesystem::path FixturePath(const std::string& name) {
  return std::filesystem::path(ANTFAC_PROGRAM_FIXTURES) / name;
}

}  // namespace programtest
