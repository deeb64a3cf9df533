// Two files in a scratch directory of their own that take a child process's
// standard output and standard error, read back whole once it has ended.
#ifndef ANTFAC_TESTS_PROGRAM_CAPTUREDOUTPUT_H
#define ANTFAC_TESTS_PROGRAM_CAPTUREDOUTPUT_H

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/ScratchDirectory.h"

namespace programtest {

class CapturedOutput {
 public:
  std::string OutPath() const { return (directory.Path() / "stdout").string(); }
  std::string ErrPath() const { return (directory.Path() / "stderr").string(); }
  std::string Out() const { return ReadWhole(OutPath()); }
  std::string Err() const { return ReadWhole(ErrPath()); }

 private:
  static std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  testsupport::ScratchDirectory directory;
};

}  // namespace programtest

#endif  // ANTFAC_TESTS_PROGRAM_CAPTUREDOUTPUT_H
