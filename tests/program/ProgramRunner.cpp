#include "tests/program/ProgramRunner.h"

namespace programtest {

ProgramRun RunAntfac(const std::vector<std::string>& arguments,
                     const std::filesystem::path& workingDirectory) {
  return RunExecutable(AntfacPath(), arguments, workingDirectory);
}

std::filesystem::path AntfacPath() { return ANTFAC_PROGRAM; }

std::filesystem::path FixturePath(const std::string& name) {
  return std::filesystem::path(ANTFAC_PROGRAM_FIXTURES) / name;
}

}  // namespace programtest
