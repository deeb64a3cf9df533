#include "LineScanner.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace antdb {
namespace {

// Where a scanner that has failed looks for lines: no text, NUL-ended.
const char kNoText[] = "";

}  // namespace

LineScanner::LineScanner(const TextFile& file, std::size_t bufferBytes) : file_(file) {
  if (file.InMemory()) {
    // MakeTextFile has refused text with a NUL byte; a std::string's bytes
    // are followed by one.
    data_ = file.Content().data();
    filled_ = file.Content().size();
    atEnd_ = true;
    return;
  }
  capacity_ = static_cast<std::size_t>(std::min<std::uint64_t>(bufferBytes, file.Size() + 1));
  buffer_.reset(new char[capacity_ + 1]);  // the text, then a NUL
  buffer_[0] = '\0';
  data_ = buffer_.get();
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
  // Keep the unread part of the buffer, at its start.
  const std::size_t kept = filled_ - next_;
  std::memmove(buffer_.get(), buffer_.get() + next_, kept);
  base_ += next_;
  next_ = 0;
  filled_ = kept;
  if (filled_ == capacity_) {  // one line fills the buffer: make room for it
    std::unique_ptr<char[]> larger(new char[capacity_ * 2 + 1]);
    std::memcpy(larger.get(), buffer_.get(), filled_);
    buffer_ = std::move(larger);
    capacity_ *= 2;
  }
  data_ = buffer_.get();
  const std::uint64_t at = base_ + filled_;
  const long long got = file_.ReadSome(at, buffer_.get() + filled_, capacity_ - filled_);
  if (got < 0) {
    Fail(0, std::string("read error: ") + std::strerror(errno));
    return false;
  }
  if (got == 0) {
    buffer_[filled_] = '\0';
    atEnd_ = true;
    return true;
  }
  if (at + static_cast<std::uint64_t>(got) > static_cast<std::uint64_t>(kMaxTextFileBytes)) {
    Fail(0, "the file is larger than 512 MiB; not a table or catalogue");
    return false;
  }
  filled_ += static_cast<std::size_t>(got);
  buffer_[filled_] = '\0';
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
