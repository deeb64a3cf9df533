// `text` as one gzip member, as gzip(1) writes it: compressed input for the
// tests of readers that decompress on the way.
#ifndef ANTFAC_TESTS_SUPPORT_GZIPTEXT_H
#define ANTFAC_TESTS_SUPPORT_GZIPTEXT_H

#include <zlib.h>

#include <stdexcept>
#include <string>

namespace testsupport {

inline std::string GzipText(const std::string& text) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&stream, Z_FINISH);
  deflateEnd(&stream);
  if (status != Z_STREAM_END) throw std::runtime_error("deflate failed");
  out.resize(stream.total_out);
  return out;
}

}  // namespace testsupport

#endif  // ANTFAC_TESTS_SUPPORT_GZIPTEXT_H
