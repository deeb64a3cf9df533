// The text of a table or catalogue file. A plain file stays where it is: the
// TextFile reads the bytes it is asked for through a descriptor (LineScanner
// reads it from start to end through a bounded buffer, and a table reads a
// grid's rows by their position when the grid is first built). Its text is
// never held whole. The descriptor is one of a bounded number (OpenFiles.h):
// when it was closed for another file's, the path is opened again, and read
// only when it is still the file that was opened (same device and inode). A gzip-compressed file (told by its first
// bytes, whatever its name) is decompressed once and its text held in memory,
// as are bytes handed in by MakeTextFile. Once a table has been indexed, it
// keeps of held text only the ranges that it reads again (KeepOnly), so a
// decompressed file costs its grids' rows after the open, not its text.
//
// A file that is replaced or removed after the open is still read through
// the open descriptor, as it was, while the TextFile holds it; once that
// descriptor was closed, the file's reads fail. One that is truncated gives
// short reads, which Read reports as failures. Neither copied nor moved: its users hold
// it through a unique_ptr.
#ifndef ANTDB_SRC_TEXTFILE_H
#define ANTDB_SRC_TEXTFILE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DiagnosticSink.h"
#include "fileio/FileIdentity.h"

namespace fileio {
class RegularFile;
}  // namespace fileio

namespace antdb {

class TextFile {
 public:
  TextFile(std::string path, std::string content);
  TextFile(std::string path, std::unique_ptr<fileio::RegularFile> file);
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();

  const std::string& Path() const { return path_; }
  // Bytes of text (for a file left on disk, its size at the open).
  std::uint64_t Size() const { return size_; }
  // True when the text is held in memory; Content() is then all of it.
  bool InMemory() const { return !onDisk_; }
  const std::string& Content() const { return content_; }

  // `length` bytes from `offset` into `out`. False, with `out` unspecified,
  // when they cannot be read any more (the file was truncated or cannot be
  // read): the caller reports it.
  bool Read(std::uint64_t offset, std::size_t length, std::string* out) const;
  // Up to `capacity` bytes from `offset` into `buffer`: the count, 0 at the
  // end, -1 on a read error (or, after KeepOnly, a range that was not kept).
  long long ReadSome(std::uint64_t offset, char* buffer, std::size_t capacity) const;

  // A byte range [begin, end) of the text, in positions of the whole text.
  struct Range {
    std::uint64_t begin;
    std::uint64_t end;
  };
  // For text held in memory: drops everything but `ranges` (in any order,
  // possibly overlapping), which Read and ReadSome still give at their
  // positions in the whole text; a read that leaves them fails. Content()
  // is then the kept bytes only, so call it once the text has been scanned.
  // A file left on disk keeps nothing in memory and is not changed.
  void KeepOnly(std::vector<Range> ranges);

  // Gives the descriptor of a file on disk up (OpenFiles.h); the next read
  // opens the path again.
  void CloseDescriptor() const;

 private:
  std::string path_;
  std::string content_;                // the text, when held in memory
  // The open file it is read from, when not in memory; null while its
  // descriptor is given up.
  bool onDisk_ = false;
  mutable std::unique_ptr<fileio::RegularFile> file_;
  fileio::FileIdentity identity_;  // of the file on disk that was opened
  std::uint64_t size_ = 0;

  // The open file to read, opened again if need be; null when the path no
  // longer names the file that was opened, or cannot be opened.
  const fileio::RegularFile* Descriptor() const;
  // After KeepOnly: the kept ranges, sorted and disjoint, each with its
  // position in content_ (ranges_[i].begin is at kept_[i]). Empty while the
  // whole text is held.
  std::vector<Range> ranges_;
  std::vector<std::uint64_t> kept_;
};

// What the tables of one database may take of decompressed text together,
// handed from file to file while the database is opened. Each gzip file's
// text counts against it in full, so six files that each expand to just
// under the limit cannot add up to six times that. `limit` is the whole
// (the catalogue's gzip-text-limit-mib, kDefaultGzipTextMiB without one),
// `left` what the files read so far have not taken.
struct ExpansionBudget {
  std::uint64_t limit;
  std::uint64_t left;
};

// Opens `path` for reading its text. Returns null, with a diagnostic, when it
// is not a regular file (a directory, FIFO, device or socket is refused on
// the opened descriptor without being read, so nothing blocks), or cannot be
// opened or read; a gzip file as MakeTextFile (its compressed bytes are read
// whole, so a compressed file larger than kMaxTextFileBytes is refused by its
// size before it is read). A plain file of any size is left on disk and read
// through a bounded buffer: what a table keeps of it depends on its antennas,
// not its size. A NUL byte in a plain file is found by the LineScanner that
// reads it.
// With `budget`, a gzip file's decompressed text also counts against it.
std::unique_ptr<TextFile> OpenTextFile(const std::string& path, DiagnosticSink& sink,
                                       ExpansionBudget* budget = nullptr);

// `path` opened as fileio::RegularFile does; when the process is out of
// descriptors, the least recently read table file gives its own up and the
// open is tried again.
std::unique_ptr<fileio::RegularFile> OpenRegularFile(const std::string& path);

// OpenTextFile, with the whole text then held in memory (the catalogue,
// which is parsed whole); null, reported, when it holds a NUL byte or is
// larger than kMaxTextFileBytes (refused by its size before it is read).
std::unique_ptr<TextFile> ReadTextFile(const std::string& path, DiagnosticSink& sink);

// The same for `bytes` already in memory, read from `path` (used in
// diagnostics only). Bytes that begin as gzip does are decompressed, held to
// what is left of `budget`, or without one to kMaxTextFileBytes, of
// decompressed text (refused, not read, beyond it); a
// truncated or corrupt stream is refused; so is text that holds a NUL byte
// (binary data; the diagnostic names the first line that has one).
std::unique_ptr<TextFile> MakeTextFile(const std::string& path, std::string bytes, DiagnosticSink& sink,
                                       ExpansionBudget* budget = nullptr);

// Reads again the `count` lines that the text held from position `begin` to
// `end` when it was scanned (line ends as LineScanner reads them), into
// `bytes`, with `lines` viewing it. False when the file no longer holds them:
// truncated or unreadable since, or no longer `count` lines there.
bool ReadLinesAgain(const TextFile& file, std::uint64_t begin, std::uint64_t end, int count, std::string* bytes,
                    std::vector<std::string_view>* lines);

// The `count` lines of `bytes`, bytes read again from a scanned text (line
// ends as LineScanner reads them), into `lines`, which view it. False when
// they are no longer `count` lines, or hold a NUL byte.
bool SplitLinesAgain(std::string_view bytes, int count, std::vector<std::string_view>* lines);

// The messages for a NUL byte in a text, and for a file whose lines cannot be
// read again as they were.
extern const char kBinaryDataMessage[];
extern const char kChangedFileMessage[];

// Largest text held whole in memory (a catalogue; a gzip file's compressed
// bytes; decompressed text without a budget): far above any real file
// (an ANTEX file is about 20 MB), low enough that a wrong file cannot
// exhaust memory.
constexpr long long kMaxTextFileBytes = 512LL * 1024 * 1024;
// What the decompressed tables of one database may take together, in MiB:
// the default, and the largest that a catalogue may set (what a size_t
// holds with room to spare on a 32-bit build).
constexpr int kDefaultGzipTextMiB = 512;
constexpr int kMaxGzipTextMiB = sizeof(std::size_t) >= 8 ? 65536 : 2048;
constexpr std::uint64_t kBytesPerMiB = 1024 * 1024;

}  // namespace antdb

#endif  // ANTDB_SRC_TEXTFILE_H
