// check-db PATH: every problem of a database, with file, line, severity and
// what is wrong, from the database library's own check. It does not go
// through the component: the database checked need not open, and the open
// database (if any) is left alone. Exit status 0 for a database that opens
// without an error (warnings are read data worth a look); with --strict a
// warning fails the check as an error does.
#include <nlohmann/json.hpp>

#include "antdb/Diagnostics.h"
#include "host/app/CommandError.h"
#include "host/app/Commands.h"
#include "host/app/Output.h"

namespace app {

void RunCheckDb(const Invocation& invocation, std::ostream& out) {
  const antdb::CheckReport report = antdb::CheckDatabase(invocation.path.c_str());
  int errors = 0;
  int warnings = 0;
  nlohmann::json problems = nlohmann::json::array();
  for (const antdb::Diagnostic& diagnostic : report.diagnostics) {
    ++(diagnostic.severity == antdb::Severity::kError ? errors : warnings);
    problems.push_back({{"file", diagnostic.file},
                        {"line", diagnostic.line},
                        {"severity", antdb::SeverityName(diagnostic.severity)},
                        {"message", diagnostic.message}});
  }
  const bool clean = report.opens && report.diagnostics.empty();
  const bool passed = report.opens && errors == 0 && (!invocation.strict || warnings == 0);
  if (invocation.json) {
    PrintJson(out, {{"path", invocation.path},
                    {"opens", report.opens},
                    {"clean", clean},
                    {"errors", errors},
                    {"warnings", warnings},
                    {"strict", invocation.strict},
                    {"passed", passed},
                    {"problems", problems}});
  } else {
    for (const antdb::Diagnostic& diagnostic : report.diagnostics) {
      // Line 0 stands for the file as a whole.
      out << diagnostic.file;
      if (diagnostic.line > 0) out << ':' << diagnostic.line;
      out << ": " << antdb::SeverityName(diagnostic.severity) << ": " << diagnostic.message << '\n';
    }
    if (clean) {
      out << invocation.path << ": clean\n";
    } else if (passed) {
      out << invocation.path << ": " << warnings << " warning(s), no error\n";
    }
  }
  if (!passed) {
    const std::string counted = invocation.strict ? " problem(s) (--strict: warnings count)" : " error(s)";
    throw CommandError(kExitFailed, invocation.path + ": " +
                                        std::to_string(invocation.strict ? errors + warnings : errors) + counted +
                                        (report.opens ? "" : "; the database does not open") +
                                        "; mend the problems listed");
  }
}

}  // namespace app
