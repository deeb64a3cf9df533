// Collects the diagnostics of one database load. Parsers report into it with
// the file and line they are reading; the sink is owned by the load (and then
// by the Database it produced).
#ifndef ANTDB_SRC_DIAGNOSTICSINK_H
#define ANTDB_SRC_DIAGNOSTICSINK_H

#include <string>
#include <vector>

#include "antdb/Diagnostics.h"

namespace antdb {

class DiagnosticSink {
 public:
  // `line` is 1-based, 0 for the file as a whole.
  void Report(const std::string& file, int line, std::string message) {
    diagnostics_.push_back(Diagnostic{file, line, std::move(message)});
  }
  const std::vector<Diagnostic>& All() const { return diagnostics_; }
  bool Empty() const { return diagnostics_.empty(); }

 private:
  std::vector<Diagnostic> diagnostics_;
};

}  // namespace antdb

#endif  // ANTDB_SRC_DIAGNOSTICSINK_H
