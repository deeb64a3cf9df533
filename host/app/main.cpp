// antfac: the antenna component in a person's hands. Parses the command
// line, starts the component as the surveying application does, runs one
// command and maps the outcome to the exit status. Every failure is said on
// standard error; under --json it is also one JSON document on standard
// output, unless the command had already printed its own. Output that did
// not reach standard output (a full disk, a closed descriptor) is a failure
// too: exit status 1 and a message. Standard error's own failures are not
// looked at: there is nowhere left to report them.
#include <cstring>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "antdb/Diagnostics.h"

#include "host/app/CommandError.h"
#include "host/app/CommandLine.h"
#include "host/app/Commands.h"
#include "host/app/ComponentSession.h"
#include "host/app/CountingOutput.h"
#include "host/app/DatabaseFallback.h"
#include "host/app/FactoryTables.h"
#include "host/app/OpenProblems.h"
#include "host/app/Output.h"
#include "host/app/StandardDescriptors.h"
#include "host/app/TerminalText.h"
#include "platform/StandardStreams.h"

namespace {

using app::CommandError;
using app::ComponentSession;
using app::Invocation;

// The component started on the database of --db (the default database
// without it). When it does not start, the message says why the database
// does not open, as the library's check finds it.
std::unique_ptr<ComponentSession> StartComponent(const Invocation& invocation) {
  try {
    return std::make_unique<ComponentSession>(invocation.database.value_or(std::string()));
  } catch (const CommandError& error) {
    if (error.Status() != app::kExitPluginFailed || !invocation.database || invocation.database->empty()) throw;
    const std::string reason = app::NotOpeningReason(*invocation.database);
    if (reason.empty()) throw;
    throw CommandError(error.Status(), error.what() + reason);
  }
}

void RunWithComponent(const Invocation& invocation, std::ostream& out) {
  const std::unique_ptr<ComponentSession> started = StartComponent(invocation);
  ComponentSession& session = *started;
  if (invocation.database && !invocation.database->empty()) {
    if (const auto warning = app::DatabaseFallbackWarning(*invocation.database)) app::Warn(*warning);
  }
  const std::string checkPath = invocation.database && !invocation.database->empty()
                                    ? *invocation.database
                                    : antdb::DefaultDatabaseDirectory();
  for (const std::string& warning : app::OpenProblemWarnings(antdb::OpenDiagnostics(), checkPath)) {
    app::Warn(warning);
  }
  // Without a pinned table, the commands that need an antenna's calibration
  // choose the table that holds it.
  if (app::TablePinned(invocation)) {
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

// Puts `buffer` under `stream` for the holder's life.
class BufferSwap {
 public:
  BufferSwap(std::ostream& stream, std::streambuf* buffer) : stream_(stream), saved_(stream.rdbuf(buffer)) {}
  BufferSwap(const BufferSwap&) = delete;
  BufferSwap& operator=(const BufferSwap&) = delete;
  ~BufferSwap() {
    stream_.flush();
    stream_.rdbuf(saved_);
  }

 private:
  std::ostream& stream_;
  std::streambuf* saved_;
};

}  // namespace

int main(int argc, char** argv) {
  // Before any file is opened: a closed standard descriptor must not be
  // given to a database table.
  app::ReserveStandardDescriptors();
  // The same bytes as on every platform: scripts compare and parse them.
  platform::WriteStandardStreamsAsBytes();
  // Batch runs read and write millions of lines: no stdio synchronisation.
  std::ios::sync_with_stdio(false);
  const bool asJson = app::CommandLine::AsksForJson(argc, argv);
  // Text for a person, on standard error always and on standard output
  // without --json, shows control characters from files visibly; a JSON
  // document escapes them itself (JsonText).
  app::TerminalTextBuffer errorText(std::cerr.rdbuf());
  const BufferSwap visibleErrors(std::cerr, &errorText);
  app::TerminalTextBuffer outputText(std::cout.rdbuf());
  app::CountingOutput out(asJson ? std::cout.rdbuf() : &outputText);
  int status = app::kExitSuccess;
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
    status = error.Status();
  }
  out.flush();
  if (out.Failed()) {
    const int error = out.WriteError();
    std::cerr << "antfac: cannot write standard output" << (error != 0 ? std::string(": ") + std::strerror(error) : "")
              << "; what was printed is incomplete\n";
    if (status == app::kExitSuccess) status = app::kExitFailed;
  }
  return status;
}
