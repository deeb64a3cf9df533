// Reads the lines of a TextFile in order, once, through a buffer of bounded
// size (it grows only to hold a single line longer than itself), so that a
// file of any size is read without a copy of it. Line ends are LF or CR LF
// (a lone CR at the end of a line is dropped too); a last line without LF
// is a line. Each line comes with its number and the position of its bytes,
// by which a table reads it again later (TextFile::Read).
//
// A NUL byte (binary data), a read error or a text whose lines could number
// more than INT_MAX ends the lines early: Failed() is then true and
// Problem() and ProblemLine() say what and where.
//
// The bytes it holds are always followed by a NUL (its own, or the one that
// ends a std::string), so one strchr finds a line's end and tells that the
// line holds no NUL: each byte is looked at once. A NUL that strchr stops at
// before that last one is the text's own, and fails its line.
#ifndef ANTDB_SRC_LINESCANNER_H
#define ANTDB_SRC_LINESCANNER_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "TextFile.h"

namespace antdb {

class LineScanner {
 public:
  // The buffer holds `bufferBytes` (or the whole file, when it is smaller):
  // kBufferBytes to read all of a file (large enough that the reads cost
  // little beside the scan, small enough to stay in the processor's cache),
  // kFirstLineBytes to read its first line and no more.
  static constexpr std::size_t kBufferBytes = 128 * 1024;
  static constexpr std::size_t kFirstLineBytes = 4096;
  explicit LineScanner(const TextFile& file, std::size_t bufferBytes = kBufferBytes);
  LineScanner(const LineScanner&) = delete;
  LineScanner& operator=(const LineScanner&) = delete;

  // Moves to the next line; false at the end of the text or on a failure.
  // Inline: it runs once per line of every table file.
  bool Next() {
    const char* start = data_ + next_;
    const char* newline = std::strchr(start, '\n');
    if (newline == nullptr) return NextAcrossRefill();
    const std::size_t length = static_cast<std::size_t>(newline - start);
    return Take(start, length, length + 1);
  }

  // Next, for a line expected to take `expected` bytes with its LF (as the
  // one before it often does): the same, but when the line does, where the
  // next one begins follows from `expected` and not from the search, so
  // that the search for that line's end need not wait for this one's.
  bool NextOfLength(std::size_t expected) {
    const char* start = data_ + next_;
    const char* newline = std::strchr(start, '\n');
    if (newline == nullptr) return NextAcrossRefill();
    if (static_cast<std::size_t>(newline - start) + 1 == expected) return Take(start, expected - 1, expected);
    const std::size_t length = static_cast<std::size_t>(newline - start);
    return Take(start, length, length + 1);
  }

  // The current line, valid until the next call of Next.
  std::string_view Line() const { return line_; }
  // Its 1-based number; after the end, the number of lines read.
  int Number() const { return number_; }
  // The position of its first byte, and the position just past its LF.
  std::uint64_t Begin() const { return begin_; }
  std::uint64_t End() const { return end_; }

  bool Failed() const { return !problem_.empty(); }
  const std::string& Problem() const { return problem_; }
  int ProblemLine() const { return problemLine_; }

 private:
  // Makes the line at `start` of `length` bytes (`consumed` with its LF) the
  // current one.
  bool Take(const char* start, std::size_t length, std::size_t consumed) {
    begin_ = base_ + next_;
    end_ = begin_ + consumed;
    next_ += consumed;
    ++number_;
    if (nul_ < end_) return FailAtNul();
    if (length > 0 && start[length - 1] == '\r') --length;
    line_ = std::string_view(start, length);
    return true;
  }
  // Next for a line that the buffer does not hold to its end, or that holds
  // a NUL.
  bool NextAcrossRefill();
  bool FailAtNul();
  bool Refill();
  void Fail(int line, std::string problem);

  const TextFile& file_;
  std::unique_ptr<char[]> buffer_;  // null when the text is in memory; data_ points into it
  std::size_t capacity_ = 0;
  const char* data_ = nullptr;      // the bytes from position base_ on
  std::size_t filled_ = 0;          // bytes of data_ that hold text; data_[filled_] is NUL
  std::size_t next_ = 0;            // index in data_ of the next line
  std::uint64_t base_ = 0;          // position of data_[0] in the text
  bool atEnd_ = false;              // nothing more to read after data_
  std::uint64_t nul_ = UINT64_MAX;  // position of the first NUL byte read
  std::string_view line_;
  int number_ = 0;
  std::uint64_t begin_ = 0;
  std::uint64_t end_ = 0;
  std::string problem_;
  int problemLine_ = 0;
};

}  // namespace antdb

#endif  // ANTDB_SRC_LINESCANNER_H
