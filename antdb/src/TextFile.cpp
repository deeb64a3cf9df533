/*
 * Holds a text in one of two ways: as a string in memory, or as a file on disk whose bytes are
 * read by position on request. OpenTextFile looks at the first two bytes: gzip data goes through
 * ReadWhole and MakeTextFile into memory, other files stay on disk. Reads of both kinds come down
 * to ReadSome, which uses Descriptor for a file on disk and the kept ranges once KeepOnly has run.
 * A descriptor can be closed between two reads, so each read fetches it through Descriptor.
 */
#include "TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <utility>

#include "Gzip.h"
#include "OpenFiles.h"
#include "fileio/RegularFile.h"

namespace antdb {

// A const at namespace scope is internal by default; these two can be used from other files
// because TextFile.h, included above, declares them extern.
const char kBinaryDataMessage[] = "binary data (a NUL byte): not a text file";
const char kChangedFileMessage[] =
    "the file has changed since the database was opened (its lines cannot be read again); no model";

namespace {

// The figure is written out here, so it must change together with kMaxTextFileBytes.
const char kTooLargeMessage[] = "the file is larger than 512 MiB; not a table or catalogue";

// What went wrong with `file`, in the library's diagnostics.
std::string ProblemText(const fileio::RegularFile& file) {
  switch (file.Problem()) {
    case fileio::FileProblem::kDirectory: return "a directory, not a file";
    case fileio::FileProblem::kNotRegular: return "not a regular file (a FIFO, device or socket); not read";
    case fileio::FileProblem::kReadError: return std::string("read error: ") + std::strerror(file.ErrorNumber());
    default: return std::string("cannot open the file: ") + std::strerror(file.ErrorNumber());
  }
}

// The whole of `file` from its start, held to kMaxTextFileBytes (a file that
// grows while it is read too). False, reported, on a read error or beyond it.
bool ReadWhole(fileio::RegularFile& file, const std::string& path, DiagnosticSink& sink, std::string* content) {
  content->clear();
  // The size only saves reallocations; the loop reads to the actual end, wherever that is by then.
  content->reserve(static_cast<std::size_t>(file.Size()));
  char buffer[65536];
  for (;;) {
    const long long got = file.Read(buffer, sizeof buffer);
    if (got < 0) {
      sink.Error(path, 0, ProblemText(file));
      return false;
    }
    if (got == 0) return true;
    // Checked before the append, so content never exceeds the limit; a file of exactly the limit
    // passes.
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

// The initialisers run in the order the class declares the members: file_ must stay declared
// before identity_ and size_, which read through it after the parameter has been moved from.
TextFile::TextFile(std::string path, std::unique_ptr<fileio::RegularFile> file)
    : path_(std::move(path)), onDisk_(true), file_(std::move(file)), identity_(file_->Identity()),
      size_(file_->Size()) {
  MarkOpenFileUsed(this);
}

TextFile::~TextFile() {
  if (onDisk_) ForgetOpenFile(this);
}

// identity_ and size_ stay, so Descriptor can later check a reopened file against them.
void TextFile::CloseDescriptor() const { file_.reset(); }

const fileio::RegularFile* TextFile::Descriptor() const {
  if (file_ == nullptr) {
    std::unique_ptr<fileio::RegularFile> again = OpenRegularFile(path_);
    // A file put in place of the old one under the same path has another identity and is refused,
    // since positions taken from the old text would mean nothing in it. The size is not compared:
    // a truncated file passes here and shows up as a short read.
    if (!again->IsOpen() || !(again->Identity() == identity_)) return nullptr;
    file_ = std::move(again);
  }
  MarkOpenFileUsed(this);
  return file_.get();
}

long long TextFile::ReadSome(std::uint64_t offset, char* buffer, std::size_t capacity) const {
  if (onDisk_) {
    const fileio::RegularFile* file = Descriptor();
    return file != nullptr ? file->ReadAt(offset, buffer, capacity) : -1;
  }
  std::uint64_t at = offset;
  std::uint64_t available = content_.size() > offset ? content_.size() - offset : 0;
  if (!ranges_.empty()) {
    // The kept range that holds `offset`, and what is left of it.
    const auto after = std::upper_bound(ranges_.begin(), ranges_.end(), offset,
                                        [](std::uint64_t position, const Range& range) { return position < range.begin; });
    // After KeepOnly, a position outside the kept ranges is an error even at the end of the text,
    // where a whole text gives 0.
    if (after == ranges_.begin() || offset >= std::prev(after)->end) return capacity == 0 ? 0 : -1;
    const std::size_t i = static_cast<std::size_t>(std::prev(after) - ranges_.begin());
    // With [10,20) and [40,50) kept, kept_ is {0, 10}: offset 43 falls in the second range, so at
    // = 10 + (43 - 40) = 13 and 7 bytes are available. Asking for 8 fails rather than giving 7,
    // which would look like the end of the text.
    at = kept_[i] + (offset - ranges_[i].begin);
    available = ranges_[i].end - offset;
    if (capacity > available) return -1;  // the rest was not kept
  }
  if (available == 0) return 0;
  const std::size_t count = std::min<std::uint64_t>(capacity, available);
  std::memcpy(buffer, content_.data() + at, count);
  return static_cast<long long>(count);
}

void TextFile::KeepOnly(std::vector<Range> ranges) {
  // A second call would take positions of the whole text for positions in the shortened content_,
  // so only the first one acts.
  if (onDisk_ || !ranges_.empty()) return;
  std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.begin < b.begin; });
  std::vector<Range> merged;
  for (const Range& range : ranges) {
    // A range that lies wholly beyond the text shrinks to nothing here and is dropped below.
    const Range clipped{std::min<std::uint64_t>(range.begin, content_.size()),
                        std::min<std::uint64_t>(range.end, content_.size())};
    if (clipped.end <= clipped.begin) continue;
    // Ranges that only touch are joined too: [10,20) and [20,30) become [10,30). Left apart, they
    // would make a read from 15 to 25 fail although all its bytes are kept.
    if (!merged.empty() && clipped.begin <= merged.back().end) {
      merged.back().end = std::max(merged.back().end, clipped.end);
    } else {
      merged.push_back(clipped);
    }
  }
  std::string kept;
  std::vector<std::uint64_t> starts;
  for (const Range& range : merged) {
    starts.push_back(kept.size());
    kept.append(content_, static_cast<std::size_t>(range.begin), static_cast<std::size_t>(range.end - range.begin));
  }
  // An empty range list keeps nothing: one empty range at the end stands
  // for it, so that every read fails.
  if (merged.empty()) {
    merged.push_back({size_, size_});
    starts.push_back(0);
  }
  content_ = std::move(kept);
  content_.shrink_to_fit();
  ranges_ = std::move(merged);
  kept_ = std::move(starts);
}

bool TextFile::Read(std::uint64_t offset, std::size_t length, std::string* out) const {
  out->resize(length);
  // A short count is a failure, so the caller never takes a partly filled buffer for the bytes it
  // asked for.
  return ReadSome(offset, out->data(), length) == static_cast<long long>(length);
}

bool ReadLinesAgain(const TextFile& file, std::uint64_t begin, std::uint64_t end, int count, std::string* bytes,
                    std::vector<std::string_view>* lines) {
  lines->clear();
  // The order is tested first because the unsigned difference would wrap round. The views in lines
  // point into bytes, which must outlive them unchanged.
  return end >= begin && file.Read(begin, static_cast<std::size_t>(end - begin), bytes) &&
         SplitLinesAgain(*bytes, count, lines);
}

bool SplitLinesAgain(std::string_view bytes, int count, std::vector<std::string_view>* lines) {
  lines->clear();
  std::size_t start = 0;
  // A newline at the very end starts no further line: "a\r\n\nb\n" gives "a", "" and "b". One CR
  // before each line end is dropped.
  while (start < bytes.size()) {
    const std::size_t newline = bytes.find('\n', start);
    const std::size_t stop = newline == std::string_view::npos ? bytes.size() : newline;
    std::size_t length = stop - start;
    if (length > 0 && bytes[start + length - 1] == '\r') --length;
    lines->emplace_back(bytes.data() + start, length);
    start = stop + 1;
  }
  return static_cast<int>(lines->size()) == count && std::memchr(bytes.data(), '\0', bytes.size()) == nullptr;
}

std::unique_ptr<fileio::RegularFile> OpenRegularFile(const std::string& path) {
  for (;;) {
    auto file = std::make_unique<fileio::RegularFile>(path);
    // Each failed round closes one other table file before trying again; the loop ends on success,
    // on another kind of failure, or when no file is left to close. The result may therefore be
    // unopened, and callers must test IsOpen.
    if (file->IsOpen() || !file->OutOfDescriptors() || !CloseLeastRecentFile()) return file;
  }
}

std::unique_ptr<TextFile> OpenTextFile(const std::string& path, DiagnosticSink& sink, ExpansionBudget* budget) {
  std::unique_ptr<fileio::RegularFile> file = OpenRegularFile(path);
  if (!file->IsOpen()) {
    sink.Error(path, 0, ProblemText(*file));
    return nullptr;
  }
  char magic[2];
  const long long got = file->ReadAt(0, magic, sizeof magic);
  if (got < 0) {
    sink.Error(path, 0, std::string("read error: ") + std::strerror(errno));
    return nullptr;
  }
  // The view is cut to the bytes actually read, so a file of 0 or 1 bytes never exposes
  // uninitialised parts of magic.
  if (IsGzip(std::string_view(magic, static_cast<std::size_t>(got)))) {
    // Read whole: the size is looked at before anything is.
    if (file->Size() > static_cast<std::uint64_t>(kMaxTextFileBytes)) {
      sink.Error(path, 0, kTooLargeMessage);
      return nullptr;
    }
    std::string bytes;
    if (!ReadWhole(*file, path, sink, &bytes)) return nullptr;
    return MakeTextFile(path, std::move(bytes), sink, budget);
  }
  return std::make_unique<TextFile>(path, std::move(file));
}

std::unique_ptr<TextFile> ReadTextFile(const std::string& path, DiagnosticSink& sink) {
  const std::unique_ptr<fileio::RegularFile> file = OpenRegularFile(path);
  if (!file->IsOpen()) {
    sink.Error(path, 0, ProblemText(*file));
    return nullptr;
  }
  if (file->Size() > static_cast<std::uint64_t>(kMaxTextFileBytes)) {
    sink.Error(path, 0, kTooLargeMessage);
    return nullptr;
  }
  std::string bytes;
  if (!ReadWhole(*file, path, sink, &bytes)) return nullptr;
  return MakeTextFile(path, std::move(bytes), sink);
}

std::unique_ptr<TextFile> MakeTextFile(const std::string& path, std::string bytes, DiagnosticSink& sink,
                                       ExpansionBudget* budget) {
  if (IsGzip(bytes)) {
    std::string plain;
    std::size_t ignored = 0;
    std::string problem;
    // Told apart in the message: a file beyond the whole limit, and one
    // beyond what the files before it have left of it.
    const bool shared = budget != nullptr && budget->left < budget->limit;
    // With a limit of 512 MiB and 300 taken by earlier files, this one may expand to 212. A
    // failure leaves the budget as it was.
    const std::uint64_t limit = budget != nullptr ? budget->left : static_cast<std::uint64_t>(kMaxTextFileBytes);
    if (!Gunzip(bytes, static_cast<std::size_t>(limit), &plain, &ignored, &problem)) {
      sink.Error(path, 0, "gzip file: " + problem +
                              (shared ? " (what is left of the " + std::to_string(budget->limit / kBytesPerMiB) +
                                            " MiB that the database's decompressed tables may take together)"
                                      : "") +
                              "; not read (the catalogue's gzip-text-limit-mib sets the limit)");
      return nullptr;
    }
    // Cannot wrap below zero, as Gunzip was held to budget->left.
    if (budget != nullptr) budget->left -= plain.size();
    bytes.clear();
    bytes.shrink_to_fit();
    if (ignored > 0) {
      sink.Warning(path, 0, "gzip file: " + std::to_string(ignored) +
                                " bytes after the compressed data are no gzip member; ignored");
    }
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
