// A table or catalogue file read whole into memory and split into lines.
// Line ends are LF or CR LF (a lone CR at the end of a line is dropped too);
// the line views point into `content`, so a TextFile is neither copied nor
// moved: its users hold it through a unique_ptr.
#ifndef ANTDB_SRC_TEXTFILE_H
#define ANTDB_SRC_TEXTFILE_H

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DiagnosticSink.h"

namespace antdb {

struct TextFile {
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  std::string path;
  std::string content;
  std::vector<std::string_view> lines;  // line n (1-based) is lines[n - 1]
};

// Reads `path`. Returns null, with a diagnostic, when it is not a regular
// file (a directory, FIFO, device or socket is refused on the opened
// descriptor without being read, so nothing blocks), cannot be opened or
// read, is larger than kMaxTextFileBytes (refused by its size before it is
// read), or holds a NUL byte (binary data; the diagnostic names the first
// line that has one).
std::unique_ptr<TextFile> ReadTextFile(const std::string& path, DiagnosticSink& sink);

// The same for `bytes` already in memory, read from `path` (used in
// diagnostics only).
std::unique_ptr<TextFile> MakeTextFile(const std::string& path, std::string bytes, DiagnosticSink& sink);

// Largest table or catalogue file accepted: far above any real ANTEX file
// (about 20 MB), low enough that a wrong file cannot exhaust memory.
constexpr long long kMaxTextFileBytes = 512LL * 1024 * 1024;

}  // namespace antdb

#endif  // ANTDB_SRC_TEXTFILE_H
