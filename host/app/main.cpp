// antfac: the antenna component in a person's hands. Parses the command
// line, starts the component as the surveying application does, runs one
// command and maps the outcome to the exit status. Every failure is said on
// standard error; under --json it is also one JSON document on standard
// output, unless the command had already printed its own.
#include <iostream>
#include <nlohmann/json.hpp>

#include "host/app/CommandError.h"
#include "host/app/CommandLine.h"
#include "host/app/Commands.h"
#include "host/app/ComponentSession.h"
#include "host/app/CountingOutput.h"
#include "host/app/DatabaseFallback.h"
#include "host/app/FactoryTables.h"
#include "host/app/Output.h"
#include "platform/StandardStreams.h"

namespace {

using app::CommandError;
using app::ComponentSession;
using app::Invocation;

void RunWithComponent(const Invocation& invocation, std::ostream& out) {
  // Without --db, setting 8 is the empty text: the default database.
  ComponentSession session(invocation.database.value_or(std::string()));
  if (invocation.database && !invocation.database->empty()) {
    if (const auto warning = app::DatabaseFallbackWarning(*invocation.database)) app::Warn(*warning);
  }
  // --table auto is applied by the commands that look up an antenna's model.
  if (invocation.table && *invocation.table != app::kAutoTable) {
    app::SelectTable(session.Factory(), *invocation.table);
  }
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
      command.run(session, invocation, out);
      return;
    }
  }
  throw CommandError(app::kExitUsage, "unknown command \"" + invocation.command + "\"");
}

void Report(const CommandError& error, bool asJson, app::CountingOutput& out) {
  if (asJson && !out.Written()) {
    nlohmann::json document = {{"status", static_cast<int>(error.Status())}, {"message", error.what()}};
    if (!error.Suggestions().empty()) document["suggestions"] = error.Suggestions();
    app::PrintJson(out, {{"error", document}});
  }
  out.flush();
  std::cerr << "antfac: " << error.what() << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  // The same bytes as on every platform: scripts compare and parse them.
  platform::WriteStandardStreamsAsBytes();
  // Batch runs read and write millions of lines: no stdio synchronisation.
  std::ios::sync_with_stdio(false);
  const bool asJson = app::CommandLine::AsksForJson(argc, argv);
  app::CountingOutput out(std::cout.rdbuf());
  try {
    app::CommandLine commandLine;
    const std::optional<Invocation> invocation = commandLine.Parse(argc, argv, out);
    if (invocation) {
      if (invocation->command == "check-db") {
        app::RunCheckDb(*invocation, out);
      } else {
        RunWithComponent(*invocation, out);
      }
    }
  } catch (const CommandError& error) {
    Report(error, asJson, out);
    return error.Status();
  }
  out.flush();
  return app::kExitSuccess;
}
