/*
 * Decompresses gzip data on demand from another byte source. Read hands inflate the caller's
 * buffer directly and calls FillInput when the compressed input runs out. Concatenated members
 * come out as one continuous stream. Failures, including one in the constructor, are kept as text
 * in problem_ and signalled by a result of -1, while 0 means a proper end.
 */
#include "host/app/GzipBytes.h"

#include <cstring>

namespace app {

namespace {

// 15: the largest window; +16: gzip wrapping only (no raw zlib streams).
constexpr int kGzipWindowBits = 15 + 16;

}  // namespace

GzipBytes::GzipBytes(ByteSource& compressed, std::string consumed) : compressed_(compressed) {
  streamReady_ = inflateInit2(&stream_, kGzipWindowBits) == Z_OK;
  if (!streamReady_) problem_ = "zlib could not start decompressing (out of memory?)";
  std::memcpy(input_, consumed.data(), consumed.size() < sizeof input_ ? consumed.size() : sizeof input_);
  // The bytes in `consumed` are decompressed before anything is read from the source.
  stream_.next_in = input_;
  stream_.avail_in = static_cast<uInt>(consumed.size() < sizeof input_ ? consumed.size() : sizeof input_);
}

GzipBytes::~GzipBytes() {
  if (streamReady_) inflateEnd(&stream_);
}

bool GzipBytes::FillInput() {
  const long long count = compressed_.Read(reinterpret_cast<char*>(input_), sizeof input_);
  if (count < 0) {
    problem_ = compressed_.Problem();
    return false;
  }
  stream_.next_in = input_;
  stream_.avail_in = static_cast<uInt>(count);
  return count > 0;
}

long long GzipBytes::Read(char* buffer, std::size_t capacity) {
  if (!streamReady_) return -1;
  // zlib counts in uInt, so the room is capped at 1 GiB; with a 32-bit uInt, a capacity of 4 GiB
  // would otherwise wrap to 0.
  const uInt room = static_cast<uInt>(capacity > (1u << 30) ? (1u << 30) : capacity);
  stream_.next_out = reinterpret_cast<Bytef*>(buffer);
  stream_.avail_out = room;
  // Repeats until some output appears, since a round may consume only header bytes; the result can
  // therefore be shorter than the capacity.
  while (stream_.avail_out == room) {
    if (stream_.avail_in == 0 && !FillInput()) {
      if (!problem_.empty()) return -1;
      // Input that stops right after a complete member is the normal end; anywhere else it is a
      // truncation.
      if (memberEnded_) return 0;
      problem_ = "the gzip data ends early (the file is truncated)";
      return -1;
    }
    if (memberEnded_) {
      // Another member follows.
      inflateReset(&stream_);
      memberEnded_ = false;
    }
    const int status = inflate(&stream_, Z_NO_FLUSH);
    if (status == Z_STREAM_END) {
      memberEnded_ = true;
    } else if (status != Z_OK && status != Z_BUF_ERROR) {
      problem_ = std::string("not valid gzip data (") +
                 (stream_.msg != nullptr ? stream_.msg : "zlib error " + std::to_string(status)) + ")";
      return -1;
    }
  }
  return static_cast<long long>(room - stream_.avail_out);
}

}  // namespace app
