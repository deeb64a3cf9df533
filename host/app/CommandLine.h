// The command line: `antfac [--db PATH] [--system none|survey|rinex|velloran]
// [--table NAME|INDEX] [--json] COMMAND ...` or `antfac --version`, parsed
// with CLI11 into an Invocation. Global options are accepted before or after
// the command.
#ifndef ANTFAC_HOST_APP_COMMANDLINE_H
#define ANTFAC_HOST_APP_COMMANDLINE_H

#include <CLI/CLI.hpp>

#include "host/app/Invocation.h"

namespace app {

// Declares every option and command of the program on `cli`, writing into
// `invocation` as CLI11 parses. `invocation` must outlive the parse. The
// caller sets invocation.command from the subcommand that was parsed.
void DeclareCommandLine(CLI::App& cli, Invocation& invocation);

// Checks what CLI11 cannot express (pcc needs a direction or --grid; --suffix
// only with an alias lookup). Throws CommandError(kExitUsage) on a conflict.
void CheckInvocation(const Invocation& invocation);

}  // namespace app

#endif  // ANTFAC_HOST_APP_COMMANDLINE_H
