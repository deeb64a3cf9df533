/*
 * Runs a command line through popen's shell, gathers all it prints, and judges success by a normal
 * exit with status 0. The quoting helper makes one argument for such a line out of text that may
 * hold spaces or quotes.
 */
#include "tests/packages/CommandOutput.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <stdexcept>

namespace packagestest {

std::string CommandOutput(const std::string& commandLine, bool failureIsError) {
  FILE* pipe = popen(commandLine.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot start: " + commandLine);
  std::string output;
  std::array<char, 4096> buffer{};
  size_t count = 0;
  while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), count);
  const int status = pclose(pipe);
  const bool succeeded = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (failureIsError && !succeeded) throw std::runtime_error("failed: " + commandLine);
  return output;
}

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  // A quote inside the text closes the string, adds an escaped quote and reopens it, so it's
  // becomes 'it'\''s'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace packagestest
