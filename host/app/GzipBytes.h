// GzipBytes: the decompressed bytes of gzip data (RFC 1952), produced as the
// reader asks for them, with zlib. Members that follow one another (as
// `cat a.gz b.gz` makes) read as one stream. Memory stays bounded: one input
// block and zlib's window, whatever the data expands to.
#ifndef ANTFAC_HOST_APP_GZIPBYTES_H
#define ANTFAC_HOST_APP_GZIPBYTES_H

#include <zlib.h>

#include <string>

#include "host/app/HeaderBytes.h"

namespace app {

class GzipBytes : public ByteSource {
 public:
  // `compressed` is borrowed and must outlive this source; `consumed` are
  // bytes already taken from it (the peeked magic), fed to zlib first.
  GzipBytes(ByteSource& compressed, std::string consumed);
  GzipBytes(const GzipBytes&) = delete;
  GzipBytes& operator=(const GzipBytes&) = delete;
  ~GzipBytes() override;

  // -1 for data that is not valid gzip, or that ends inside a member.
  long long Read(char* buffer, std::size_t capacity) override;
  std::string Problem() const override { return problem_; }

 private:
  // More compressed bytes into the input block; false at their end.
  bool FillInput();

  ByteSource& compressed_;
  z_stream stream_{};
  bool streamReady_ = false;
  bool memberEnded_ = false;
  std::string problem_;
  unsigned char input_[64 * 1024];
};

}  // namespace app

#endif  // ANTFAC_HOST_APP_GZIPBYTES_H
