// Collects the diagnostics of one database load. Parsers report into it with
// the file and line they are reading and the severity of what they found; the
// sink is owned by the load (and then by the Database it produced). A
// diagnostic already collected (same file, line, message and severity) is not
// added twice: two tables over one file may meet the same bad value.
#ifndef ANTDB_SRC_DIAGNOSTICSINK_H
#define ANTDB_SRC_DIAGNOSTICSINK_H

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "antdb/Diagnostics.h"

namespace antdb {

class DiagnosticSink {
 public:
  // `line` is 1-based, 0 for the file as a whole.
  void Error(const std::string& file, int line, std::string message) {
    Add(Diagnostic{file, line, std::move(message), Severity::kError});
  }
  void Warning(const std::string& file, int line, std::string message) {
    Add(Diagnostic{file, line, std::move(message), Severity::kWarning});
  }
  void Add(Diagnostic diagnostic) {
    if (!seen_.emplace(diagnostic.file, diagnostic.line, diagnostic.message, diagnostic.severity).second) return;
    diagnostics_.push_back(std::move(diagnostic));
  }
  // Everything `other` collected, in its order.
  void Append(const DiagnosticSink& other) {
    for (const Diagnostic& diagnostic : other.diagnostics_) Add(diagnostic);
  }
  const std::vector<Diagnostic>& All() const { return diagnostics_; }
  bool Empty() const { return diagnostics_.empty(); }

 private:
  std::vector<Diagnostic> diagnostics_;
  std::set<std::tuple<std::string, int, std::string, Severity>> seen_;
};

}  // namespace antdb

#endif  // ANTDB_SRC_DIAGNOSTICSINK_H
