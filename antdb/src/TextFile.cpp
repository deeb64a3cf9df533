#include "TextFile.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "RegularFile.h"

namespace antdb {

namespace {

const char kTooLargeMessage[] = "the file is larger than 512 MiB; not a table or catalogue";

}  // namespace

std::unique_ptr<TextFile> ReadTextFile(const std::string& path, DiagnosticSink& sink) {
  RegularFile file(path);
  if (!file.IsOpen()) {
    sink.Report(path, 0, file.Problem());
    return nullptr;
  }
  // The size is looked at before anything is read; a file that grows while
  // it is read is held to the same limit below.
  if (file.Size() > static_cast<std::uint64_t>(kMaxTextFileBytes)) {
    sink.Report(path, 0, kTooLargeMessage);
    return nullptr;
  }
  std::string content;
  content.reserve(static_cast<std::size_t>(file.Size()));
  char buffer[65536];
  for (;;) {
    const long long got = file.Read(buffer, sizeof buffer);
    if (got < 0) {
      sink.Report(path, 0, file.Problem());
      return nullptr;
    }
    if (got == 0) break;
    if (static_cast<long long>(content.size()) + got > kMaxTextFileBytes) {
      sink.Report(path, 0, kTooLargeMessage);
      return nullptr;
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
  return MakeTextFile(path, std::move(content), sink);
}

std::unique_ptr<TextFile> MakeTextFile(const std::string& path, std::string bytes, DiagnosticSink& sink) {
  auto text = std::make_unique<TextFile>();
  text->path = path;
  text->content = std::move(bytes);
  const std::string& content = text->content;
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    const size_t next = end == std::string::npos ? content.size() : end + 1;
    if (end == std::string::npos) end = content.size();
    size_t length = end - start;
    if (length > 0 && content[start + length - 1] == '\r') --length;
    text->lines.emplace_back(content.data() + start, length);
    start = next;
  }

  const auto nul = std::find(content.begin(), content.end(), '\0');
  if (nul != content.end()) {
    const auto line = 1 + std::count(content.begin(), nul, '\n');
    sink.Report(path, static_cast<int>(line), "binary data (a NUL byte): not a text file");
    return nullptr;
  }
  return text;
}

}  // namespace antdb
