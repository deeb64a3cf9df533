// Reports the problems of one file into a DiagnosticSink, at most
// kMaxPerFile of them: a file of garbage must not flood the report.
#ifndef ANTDB_SRC_FILEREPORTER_H
#define ANTDB_SRC_FILEREPORTER_H

#include <string>

#include "DiagnosticSink.h"

namespace antdb {

class FileReporter {
 public:
  static constexpr int kMaxPerFile = 100;

  FileReporter(const std::string& path, DiagnosticSink& sink) : path_(path), sink_(sink) {}

  void Report(int line, std::string message) {
    ++count_;
    if (count_ < kMaxPerFile) {
      sink_.Report(path_, line, std::move(message));
    } else if (count_ == kMaxPerFile) {
      sink_.Report(path_, line, "too many problems; the rest of this file's are not reported");
    }
  }

 private:
  const std::string& path_;
  DiagnosticSink& sink_;
  int count_ = 0;
};

}  // namespace antdb

#endif  // ANTDB_SRC_FILEREPORTER_H
