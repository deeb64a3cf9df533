// antfac: the antenna component in a person's hands. Parses the command
// line, starts the component as the surveying application does, runs one
// command and maps the outcome to the exit status.
#include <iostream>

#include "host/app/CommandError.h"
#include "host/app/CommandLine.h"
#include "host/app/Commands.h"
#include "host/app/ComponentSession.h"
#include "host/app/FactoryTables.h"
#include "platform/StandardStreams.h"

namespace {

using app::CommandError;
using app::ComponentSession;
using app::Invocation;

void RunWithComponent(const Invocation& invocation) {
  // Without --db, setting 8 is the empty text: the default database.
  ComponentSession session(invocation.database.value_or(std::string()));
  if (invocation.table) app::SelectTable(session.Factory(), *invocation.table);
  using Command = void (*)(ComponentSession&, const Invocation&, std::ostream&);
  const struct {
    const char* name;
    Command run;
  } commands[] = {{"show", app::RunShow},     {"list", app::RunList},
                  {"slant", app::RunHeight},  {"convert", app::RunHeight},
                  {"pcc", app::RunPcc},       {"tables", app::RunTables},
                  {"strings", app::RunStrings}, {"rinex", app::RunRinex},
                  {"plot", app::RunPlot}};
  for (const auto& command : commands) {
    if (invocation.command == command.name) {
      command.run(session, invocation, std::cout);
      return;
    }
  }
  throw CommandError(app::kExitUsage, "unknown command \"" + invocation.command + "\"");
}

}  // namespace

int main(int argc, char** argv) {
  // The same bytes as on every platform: scripts compare and parse them.
  platform::WriteStandardStreamsAsBytes();
  Invocation invocation;
  CLI::App cli("antfac", "antfac");
  app::DeclareCommandLine(cli, invocation);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help and --version are "errors" with exit code 0; every other one is
    // a usage error.
    const int code = cli.exit(error);
    return code == 0 ? app::kExitSuccess : app::kExitUsage;
  }
  const std::vector<CLI::App*> parsed = cli.get_subcommands();
  if (!parsed.empty()) invocation.command = parsed.front()->get_name();
  try {
    app::CheckInvocation(invocation);
    if (invocation.command == "check-db") {
      app::RunCheckDb(invocation, std::cout);
    } else {
      RunWithComponent(invocation);
    }
  } catch (const CommandError& error) {
    std::cout.flush();
    std::cerr << "antfac: " << error.what() << '\n';
    return error.Status();
  }
  return app::kExitSuccess;
}
