// Reports the problems of one file into a DiagnosticSink, at most
// kMaxPerFile errors and kMaxPerFile warnings: a file of garbage must not
// flood the report. The two are counted apart, so that a flood of warnings
// never hides an error behind it.
#ifndef ANTDB_SRC_FILEREPORTER_H
#define ANTDB_SRC_FILEREPORTER_H

#include <string>

#include "DiagnosticSink.h"

namespace antdb {

class FileReporter {
 public:
  static constexpr int kMaxPerFile = 100;

  FileReporter(const std::string& path, DiagnosticSink& sink) : path_(path), sink_(sink) {}

  void Error(int line, std::string message) { Report(Severity::kError, &errors_, line, std::move(message)); }
  void Warning(int line, std::string message) { Report(Severity::kWarning, &warnings_, line, std::move(message)); }

 private:
  void Report(Severity severity, int* count, int line, std::string message) {
    ++*count;
    if (*count < kMaxPerFile) {
      sink_.Add(Diagnostic{path_, line, std::move(message), severity});
    } else if (*count == kMaxPerFile) {
      sink_.Add(Diagnostic{path_, line,
                           std::string("too many ") + SeverityName(severity) +
                               "s; the rest of this file's are not reported",
                           severity});
    }
  }

  const std::string& path_;
  DiagnosticSink& sink_;
  int errors_ = 0;
  int warnings_ = 0;
};

}  // namespace antdb

#endif  // ANTDB_SRC_FILEREPORTER_H
