#include "LineScanner.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace antdb {

// kBufferBytes: large enough that the reads cost little beside the scan,
// small enough to stay in the processor's cache.
LineScanner::LineScanner(const TextFile& file, std::size_t bufferBytes) : file_(file) {
  if (file.InMemory()) {
    // MakeTextFile has refused text with a NUL byte.
    data_ = file.Content().data();
    filled_ = file.Content().size();
    atEnd_ = true;
    return;
  }
  capacity_ = static_cast<std::size_t>(std::min<std::uint64_t>(bufferBytes, file.Size() + 1));
  buffer_.reset(new char[capacity_]);
  data_ = buffer_.get();
}

void LineScanner::Fail(int line, std::string problem) {
  problem_ = std::move(problem);
  problemLine_ = line;
  atEnd_ = true;
  filled_ = next_;
}

bool LineScanner::Refill() {
  // Keep the unread part of the buffer, at its start.
  const std::size_t kept = filled_ - next_;
  std::memmove(buffer_.get(), buffer_.get() + next_, kept);
  base_ += next_;
  next_ = 0;
  filled_ = kept;
  if (filled_ == capacity_) {  // one line fills the buffer: make room for it
    std::unique_ptr<char[]> larger(new char[capacity_ * 2]);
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
    atEnd_ = true;
    return true;
  }
  if (at + static_cast<std::uint64_t>(got) > static_cast<std::uint64_t>(kMaxTextFileBytes)) {
    Fail(0, "the file is larger than 512 MiB; not a table or catalogue");
    return false;
  }
  if (nul_ == UINT64_MAX) {
    if (const void* nul = std::memchr(buffer_.get() + filled_, '\0', static_cast<std::size_t>(got))) {
      nul_ = at + static_cast<std::uint64_t>(static_cast<const char*>(nul) - (buffer_.get() + filled_));
    }
  }
  filled_ += static_cast<std::size_t>(got);
  return true;
}

bool LineScanner::NextAcrossRefill() {
  for (;;) {
    const char* start = data_ + next_;
    const std::size_t available = filled_ - next_;
    if (const void* newline = std::memchr(start, '\n', available)) {
      const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(newline) - start);
      return Take(start, length, length + 1);
    }
    if (atEnd_) return available > 0 && Take(start, available, available);
    if (!Refill()) return false;
  }
}

bool LineScanner::FailAtNul() {
  Fail(number_, kBinaryDataMessage);
  return false;
}

}  // namespace antdb
