// The reader targets' input as a file of the database read into memory, and
// the checks every reader's diagnostics must pass.
#ifndef ANTFAC_FUZZ_TEXTINPUT_H
#define ANTFAC_FUZZ_TEXTINPUT_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "DiagnosticSink.h"
#include "TextFile.h"
#include "fuzz/FuzzCheck.h"

namespace fuzzsupport {

// The bytes as the file `path`; null when they are refused (binary data),
// which is reported.
inline std::unique_ptr<antdb::TextFile> TextInput(const std::string& path, const std::uint8_t* data, std::size_t size,
                                                  antdb::DiagnosticSink& sink) {
  std::unique_ptr<antdb::TextFile> file =
      antdb::MakeTextFile(path, std::string(reinterpret_cast<const char*>(data), size), sink);
  FUZZ_CHECK(file != nullptr || !sink.Empty());
  return file;
}

// The number of lines of a file held in memory (a last line without a line
// end counts).
inline std::size_t LineCount(const antdb::TextFile& file) {
  const std::string& text = file.Content();
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

// Every diagnostic names the file and a line of it (0: the file as a whole;
// one past the last: its end).
inline void CheckDiagnostics(const antdb::DiagnosticSink& sink, const std::string& path, std::size_t lines) {
  for (const antdb::Diagnostic& diagnostic : sink.All()) {
    FUZZ_CHECK(diagnostic.file == path);
    FUZZ_CHECK(diagnostic.line >= 0 && static_cast<std::size_t>(diagnostic.line) <= lines + 1);
    FUZZ_CHECK(!diagnostic.message.empty());
  }
}

}  // namespace fuzzsupport

#endif  // ANTFAC_FUZZ_TEXTINPUT_H
