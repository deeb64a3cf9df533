#include "LineScanner.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

namespace antdb {
namespace {

const char kTooManyLinesMessage[] = "more than 2147483647 lines: not a table or catalogue";

// Where a scanner that has failed looks for lines: no text, NUL-ended.
const char kNoText[] = "";

// The buffer holds each byte of the file at the same offset within a block
// of kPlacement bytes as the file does. The kernel copies the bytes from
// its page cache, whose pages begin at such a block; a copy whose
// destination lies a few bytes (fewer than 32) past its source within a
// page runs several times slower on some processors (on the AMD EPYC of
// the build machine, reading a file into a buffer 8 or 16 bytes past a
// page took three to four times as long as into one at a page), and a
// buffer of this size from the allocator may begin 16 bytes past a page,
// as the first one of a process does.
constexpr std::size_t kPlacement = 64;

// The bytes to allocate for a buffer of `capacity` bytes of text: room to
// begin at any offset within a block, and the NUL after the text.
std::size_t AllocationFor(std::size_t capacity) { return capacity + 2 * (kPlacement - 1) + 1; }

// Where in `buffer` (AllocationFor some capacity) text that begins at
// position `position` of the file begins.
char* TextStart(char* buffer, std::uint64_t position) {
  const std::size_t past = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(buffer) % kPlacement);
  const std::size_t toBlock = (kPlacement - past) % kPlacement;
  return buffer + toBlock + static_cast<std::size_t>(position % kPlacement);
}

}  // namespace

LineScanner::LineScanner(const TextFile& file, std::size_t bufferBytes) : file_(file) {
  if (file.InMemory()) {
    // MakeTextFile has refused text with a NUL byte; a std::string's bytes
    // are followed by one.
    data_ = file.Content().data();
    filled_ = file.Content().size();
    atEnd_ = true;
    // Only a text of more bytes than INT_MAX can have more lines: those are
    // counted before any is read.
    const auto lines = [this] { return static_cast<std::uint64_t>(std::count(data_, data_ + filled_, '\n')); };
    if (filled_ > static_cast<std::size_t>(INT_MAX) && lines() >= static_cast<std::uint64_t>(INT_MAX)) {
      Fail(0, kTooManyLinesMessage);
    }
    return;
  }
  capacity_ = static_cast<std::size_t>(std::min<std::uint64_t>(bufferBytes, file.Size() + 1));
  buffer_.reset(new char[AllocationFor(capacity_)]);
  char* const text = TextStart(buffer_.get(), 0);
  text[0] = '\0';
  data_ = text;
}

void LineScanner::Fail(int line, std::string problem) {
  problem_ = std::move(problem);
  problemLine_ = line;
  atEnd_ = true;
  data_ = kNoText;
  next_ = 0;
  filled_ = 0;
}

bool LineScanner::Refill() {
  // Keep the unread part of the buffer, at its start (give or take its
  // place in a block).
  const char* const unread = data_ + next_;
  const std::size_t kept = filled_ - next_;
  base_ += next_;
  next_ = 0;
  filled_ = kept;
  char* text = nullptr;
  if (kept == capacity_) {  // one line fills the buffer: make room for it
    std::unique_ptr<char[]> larger(new char[AllocationFor(capacity_ * 2)]);
    text = TextStart(larger.get(), base_);
    std::memcpy(text, unread, kept);
    buffer_ = std::move(larger);
    capacity_ *= 2;
  } else {
    text = TextStart(buffer_.get(), base_);
    std::memmove(text, unread, kept);
  }
  data_ = text;
  const std::uint64_t at = base_ + filled_;
  const long long got = file_.ReadSome(at, text + filled_, capacity_ - filled_);
  if (got < 0) {
    Fail(0, std::string("read error: ") + std::strerror(errno));
    return false;
  }
  if (got == 0) {
    text[filled_] = '\0';
    atEnd_ = true;
    return true;
  }
  filled_ += static_cast<std::size_t>(got);
  // Line numbers are ints: a text whose lines could pass INT_MAX (each of
  // the bytes held may end one) is refused once it gets that near, before
  // a number wraps. A file of any size but that is read: the buffer stays
  // bounded.
  if (static_cast<std::uint64_t>(number_) + filled_ > static_cast<std::uint64_t>(INT_MAX)) {
    Fail(0, kTooManyLinesMessage);
    return false;
  }
  text[filled_] = '\0';
  return true;
}

bool LineScanner::NextAcrossRefill() {
  for (;;) {
    const char* start = data_ + next_;
    const char* const end = data_ + filled_;
    // Where strchr stops at a NUL: the one after the text, or one of the
    // text's own, which is noted (its line fails in Take) and passed.
    for (const char* at = start;;) {
      if (const char* newline = std::strchr(at, '\n')) {
        const std::size_t length = static_cast<std::size_t>(newline - start);
        return Take(start, length, length + 1);
      }
      at += std::strlen(at);
      if (at == end) break;
      if (nul_ == UINT64_MAX) nul_ = base_ + static_cast<std::uint64_t>(at - data_);
      ++at;
    }
    const std::size_t available = filled_ - next_;
    if (atEnd_) return available > 0 && Take(start, available, available);
    if (!Refill()) return false;
  }
}

bool LineScanner::FailAtNul() {
  Fail(number_, kBinaryDataMessage);
  return false;
}

}  // namespace antdb
