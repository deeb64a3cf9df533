// Running a shell command line for what it prints.
#pragma once

#include <string>

namespace packagestest {

// What `sh -c commandLine` prints on standard output; standard error is
// left to the test's own. Throws std::runtime_error when the command cannot
// be started, or when it fails and failureIsError is set.
std::string CommandOutput(const std::string& commandLine, bool failureIsError = true);

// commandLine's argument `text` in single quotes, for sh.
std::string ShellQuoted(const std::string& text);

}  // namespace packagestest
