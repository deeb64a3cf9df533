// The command line: `antfac [global options] COMMAND ...` or `antfac
// --version`, parsed with CLI11 into an Invocation. Global options are
// accepted before or after the command. Every usage error is reported in the
// program's own words (CLI11's texts never reach the user), with a "did you
// mean" for a misspelt command, option or value.
#ifndef ANTFAC_HOST_APP_COMMANDLINE_H
#define ANTFAC_HOST_APP_COMMANDLINE_H

#include <CLI/CLI.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "host/app/Invocation.h"

namespace app {

// The options' values as typed: numbers and names are converted and checked
// by the program itself, so that a wrong value gets the program's message.
struct TypedArguments {
  std::string system = "none";
  std::string by = "alias";
  std::string height;
  std::string method;
  std::string elevation;
  std::string azimuth;
  std::string step;
  std::string frequencies;
};

class CommandLine {
 public:
  CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // Parses the arguments. Prints the help or the versions on `out` and
  // returns nothing for --help and --version. Throws CommandError(kExitUsage)
  // for every usage error.
  std::optional<Invocation> Parse(int argc, const char* const* argv, std::ostream& out);

  // Whether --json is among the arguments, read before parsing so that even
  // a usage error can be reported as a JSON document.
  static bool AsksForJson(int argc, const char* const* argv);

 private:
  CLI::App cli_;
  Invocation invocation_;
  TypedArguments typed_;
};

}  // namespace app

#endif  // ANTFAC_HOST_APP_COMMANDLINE_H
