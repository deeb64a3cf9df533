#include "TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace antdb {

std::unique_ptr<TextFile> ReadTextFile(const std::string& path, DiagnosticSink& sink) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    sink.Report(path, 0, std::string("cannot open the file: ") + std::strerror(errno));
    return nullptr;
  }
  auto text = std::make_unique<TextFile>();
  text->path = path;
  char buffer[65536];
  bool failed = false;
  for (;;) {
    const size_t got = std::fread(buffer, 1, sizeof buffer, file);
    if (got > 0) {
      if (static_cast<long long>(text->content.size() + got) > kMaxTextFileBytes) {
        sink.Report(path, 0, "the file is larger than 512 MiB; not a table or catalogue");
        std::fclose(file);
        return nullptr;
      }
      text->content.append(buffer, got);
    }
    if (got < sizeof buffer) {
      failed = std::ferror(file) != 0;
      break;
    }
  }
  std::fclose(file);
  if (failed) {
    sink.Report(path, 0, "read error");
    return nullptr;
  }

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
