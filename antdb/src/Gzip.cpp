/*
 * Decompresses gzip data held in memory by running Inflate over it twice. The first pass only adds
 * up sizes and enforces the limit; the second appends to a string reserved to that total. Both run
 * the same loop and differ only in the callable that receives each piece, so an error found in the
 * first pass leaves the output string untouched.
 */
#include "Gzip.h"

#include <zlib.h>

#include <limits>

namespace antdb {
namespace {

// zlib's window bits for a gzip wrapper (and no other).
constexpr int kGzipWindowBits = 16 + MAX_WBITS;

std::string SizeText(std::size_t bytes) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB" : std::to_string(bytes) + " bytes";
}

// One pass over the stream: every piece of output goes to `keep` (which may
// drop it). Returns false with `problem` set on any failure.
template <typename Keep>
bool Inflate(std::string_view compressed, std::size_t limit, Keep keep, std::size_t* ignoredBytes,
             std::string* problem) {
  // zlib counts its input in a uInt, so a larger size would be cut short by the cast below.
  if (compressed.size() > std::numeric_limits<uInt>::max()) {
    *problem = "the compressed file is too large";
    return false;
  }
  z_stream stream{};
  if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) {
    *problem = "cannot start decompressing (zlib)";
    return false;
  }
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  unsigned char buffer[65536];
  std::size_t total = 0;
  bool ok = false;
  for (;;) {
    stream.next_out = buffer;
    stream.avail_out = sizeof buffer;
    const int status = inflate(&stream, Z_NO_FLUSH);
    const std::size_t produced = sizeof buffer - stream.avail_out;
    total += produced;
    // Tested before the piece is handed on; exactly `limit` bytes still pass, and `total` runs on
    // across members.
    if (total > limit) {
      *problem = "it expands to more than " + SizeText(limit) + " when decompressed";
      break;
    }
    keep(reinterpret_cast<const char*>(buffer), produced);
    if (status == Z_STREAM_END) {
      if (stream.avail_in >= 2 && IsGzip(std::string_view(reinterpret_cast<const char*>(stream.next_in), 2))) {
        // The reset keeps next_in and avail_in, so decoding goes on at the next member's header.
        inflateReset(&stream);  // the next member
        continue;
      }
      *ignoredBytes = stream.avail_in;
      ok = true;
      break;
    }
    if (status == Z_OK) continue;
    // The output buffer is empty at each call, so no progress with no input left means the stream
    // stopped before its end.
    if (status == Z_BUF_ERROR && stream.avail_in == 0) {
      *problem = "the compressed data ends early (truncated file)";
    } else if (status == Z_MEM_ERROR) {
      *problem = "out of memory while decompressing";
    } else {
      *problem = std::string("corrupt compressed data") + (stream.msg ? std::string(": ") + stream.msg : "");
    }
    break;
  }
  inflateEnd(&stream);
  return ok;
}

}  // namespace

bool IsGzip(std::string_view bytes) {
  // Where char is signed, 0x8b would compare as a negative number without the cast.
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
         static_cast<unsigned char>(bytes[1]) == 0x8b;
}

bool Gunzip(std::string_view compressed, std::size_t limit, std::string* out, std::size_t* ignoredBytes,
            std::string* problem) {
  std::size_t size = 0;
  if (!Inflate(compressed, limit, [&](const char*, std::size_t n) { size += n; }, ignoredBytes, problem)) {
    return false;
  }
  out->clear();
  out->reserve(size);
  return Inflate(compressed, limit, [&](const char* data, std::size_t n) { out->append(data, n); }, ignoredBytes,
                 problem);
}

}  // namespace antdb
