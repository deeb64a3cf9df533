/*
 * Turns a path or a block of bytes into a TextFile and serves byte ranges from it, from memory or
 * from an open descriptor. OpenTextFile leaves a plain file on disk but sends a gzip file through
 * ReadWhole and MakeTextFile, the way ReadTextFile sends every file. Failures to open or load are
 * reported to the sink and give null. ReadLinesAgain reports nothing itself: its caller learns of
 * a changed file from the false result.
 */
#include "TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "Gzip.h"
#include "RegularFile.h"

namespace antdb {

const char kBinaryDataMessage[] = "binary data (a NUL byte): not a text file";
const char kChangedFileMessage[] =
    "the file has changed since the database was opened (its lines cannot be read again); no model";

namespace {

const char kTooLargeMessage[] = "the file is larger than 512 MiB; not a table or catalogue";

// The whole of `file` from its start, held to kMaxTextFileBytes (a file that
// grows while it is read too). False, reported, on a read error or beyond it.
bool ReadWhole(RegularFile& file, const std::string& path, DiagnosticSink& sink, std::string* content) {
  content->clear();
  content->reserve(static_cast<std::size_t>(file.Size()));
  char buffer[65536];
  for (;;) {
    const long long got = file.Read(buffer, sizeof buffer);
    if (got < 0) {
      sink.Error(path, 0, file.Problem());
      return false;
    }
    if (got == 0) return true;
    // Tested before the append, so `content` never grows past the limit even if the file has grown
    // since its size was taken; a file of exactly the limit passes.
    if (static_cast<long long>(content->size()) + got > kMaxTextFileBytes) {
      sink.Error(path, 0, kTooLargeMessage);
      return false;
    }
    content->append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

TextFile::TextFile(std::string path, std::string content)
    : path_(std::move(path)), content_(std::move(content)), size_(content_.size()) {}

// `file_` is declared before `size_` and so is initialised first; the size must come from `file_`,
// as the parameter `file` is already empty by then.
TextFile::TextFile(std::string path, std::unique_ptr<RegularFile> file)
    : path_(std::move(path)), file_(std::move(file)), size_(file_->Size()) {}

TextFile::~TextFile() = default;

long long TextFile::ReadSome(std::uint64_t offset, char* buffer, std::size_t capacity) const {
  if (file_ != nullptr) return file_->ReadAt(offset, buffer, capacity);
  // An offset at or past the end returns here, which also keeps the unsigned subtraction below
  // from wrapping.
  if (offset >= content_.size()) return 0;
  const std::size_t count = std::min<std::uint64_t>(capacity, content_.size() - offset);
  std::memcpy(buffer, content_.data() + offset, count);
  return static_cast<long long>(count);
}

bool TextFile::Read(std::uint64_t offset, std::size_t length, std::string* out) const {
  out->resize(length);
  // A short read and the -1 of an error both differ from `length`, so one comparison catches them.
  return ReadSome(offset, out->data(), length) == static_cast<long long>(length);
}

bool ReadLinesAgain(const TextFile& file, std::uint64_t begin, std::uint64_t end, int count, std::string* bytes,
                    std::vector<std::string_view>* lines) {
  lines->clear();
  // The order test comes first because `end - begin` is unsigned and would wrap to a huge length.
  if (end < begin || !file.Read(begin, static_cast<std::size_t>(end - begin), bytes)) return false;
  std::size_t start = 0;
  while (start < bytes->size()) {
    const std::size_t newline = bytes->find('\n', start);
    // The last line may lack its newline, while a final newline starts no further line: "a\r\nb"
    // gives "a" and "b", and "a\n" gives only "a".
    const std::size_t stop = newline == std::string::npos ? bytes->size() : newline;
    std::size_t length = stop - start;
    if (length > 0 && (*bytes)[start + length - 1] == '\r') --length;
    // The views point into `bytes`, which the caller must keep unchanged for as long as it uses
    // `lines`.
    lines->emplace_back(bytes->data() + start, length);
    start = stop + 1;
  }
  // Only the line count and the absence of NUL are checked; other text with the same number of
  // lines passes.
  return static_cast<int>(lines->size()) == count && std::memchr(bytes->data(), '\0', bytes->size()) == nullptr;
}

std::unique_ptr<TextFile> OpenTextFile(const std::string& path, DiagnosticSink& sink) {
  auto file = std::make_unique<RegularFile>(path);
  if (!file->IsOpen()) {
    sink.Error(path, 0, file->Problem());
    return nullptr;
  }
  // The size is looked at before anything is read.
  if (file->Size() > static_cast<std::uint64_t>(kMaxTextFileBytes)) {
    sink.Error(path, 0, kTooLargeMessage);
    return nullptr;
  }
  char magic[2];
  // A positional read, so that ReadWhole below still starts at byte 0.
  const long long got = file->ReadAt(0, magic, sizeof magic);
  if (got < 0) {
    sink.Error(path, 0, std::string("read error: ") + std::strerror(errno));
    return nullptr;
  }
  // The view covers only the bytes obtained, since a file shorter than two bytes leaves part of
  // `magic` unset.
  if (IsGzip(std::string_view(magic, static_cast<std::size_t>(got)))) {
    std::string bytes;
    if (!ReadWhole(*file, path, sink, &bytes)) return nullptr;
    return MakeTextFile(path, std::move(bytes), sink);
  }
  return std::make_unique<TextFile>(path, std::move(file));
}

std::unique_ptr<TextFile> ReadTextFile(const std::string& path, DiagnosticSink& sink) {
  RegularFile file(path);
  if (!file.IsOpen()) {
    sink.Error(path, 0, file.Problem());
    return nullptr;
  }
  if (file.Size() > static_cast<std::uint64_t>(kMaxTextFileBytes)) {
    sink.Error(path, 0, kTooLargeMessage);
    return nullptr;
  }
  std::string bytes;
  if (!ReadWhole(file, path, sink, &bytes)) return nullptr;
  return MakeTextFile(path, std::move(bytes), sink);
}

std::unique_ptr<TextFile> MakeTextFile(const std::string& path, std::string bytes, DiagnosticSink& sink) {
  if (IsGzip(bytes)) {
    std::string plain;
    std::size_t ignored = 0;
    std::string problem;
    if (!Gunzip(bytes, static_cast<std::size_t>(kMaxTextFileBytes), &plain, &ignored, &problem)) {
      sink.Error(path, 0, "gzip file: " + problem + "; not read");
      return nullptr;
    }
    if (ignored > 0) {
      sink.Warning(path, 0, "gzip file: " + std::to_string(ignored) +
                                " bytes after the compressed data are no gzip member; ignored");
    }
    // From here on `bytes` is the plain text, so the NUL search looks at decompressed data and not
    // at the gzip stream, where NUL bytes are normal.
    bytes = std::move(plain);
  }
  const void* nul = std::memchr(bytes.data(), '\0', bytes.size());
  if (nul != nullptr) {
    const char* end = static_cast<const char*>(nul);
    const auto line = 1 + std::count(static_cast<const char*>(bytes.data()), end, '\n');
    sink.Error(path, static_cast<int>(line), kBinaryDataMessage);
    return nullptr;
  }
  return std::make_unique<TextFile>(path, std::move(bytes));
}

}  // namespace antdb
