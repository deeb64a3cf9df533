// check-db PATH: every problem of a database, with file, line and what is
// wrong, from the database library's own check. It does not go through the
// component: the database checked need not open, and the open database (if
// any) is left alone. Exit status 0 only for a database that opens and has
// no problem at all.
#include <nlohmann/json.hpp>

#include "antdb/Diagnostics.h"
#include "host/app/CommandError.h"
#include "host/app/Commands.h"
#include "host/app/Output.h"

namespace app {

void RunCheckDb(const Invocation& invocation, std::ostream& out) {
  const antdb::CheckReport report = antdb::CheckDatabase(invocation.path.c_str());
  const bool clean = report.opens && report.diagnostics.empty();
  nlohmann::json problems = nlohmann::json::array();
  for (const antdb::Diagnostic& diagnostic : report.diagnostics) {
    problems.push_back(
        {{"file", diagnostic.file}, {"line", diagnostic.line}, {"message", diagnostic.message}});
  }
  if (invocation.json) {
    PrintJson(out, {{"path", invocation.path},
                    {"opens", report.opens},
                    {"clean", clean},
                    {"problems", problems}});
  } else {
    for (const antdb::Diagnostic& diagnostic : report.diagnostics) {
      // Line 0 stands for the file as a whole.
      out << diagnostic.file;
      if (diagnostic.line > 0) out << ':' << diagnostic.line;
      out << ": " << diagnostic.message << '\n';
    }
    if (clean) out << invocation.path << ": clean\n";
  }
  if (!clean) {
    throw CommandError(kExitFailed,
                       invocation.path + ": " + std::to_string(report.diagnostics.size()) +
                           " problem(s)" + (report.opens ? "" : "; the database does not open") +
                           "; mend the problems listed");
  }
}

}  // namespace app
