// The bytes of a RINEX header file as the header reader takes them: from a
// file in bounded blocks or from memory, and decompressed on the way when
// they are gzip data. Nothing here holds more than a block at a time, so a
// file of any size (or a gzip bomb) costs constant memory; how much is read
// is decided by the reader, which stops at the end of the header.
// Single-threaded per object.
#ifndef ANTFAC_HOST_APP_HEADERBYTES_H
#define ANTFAC_HOST_APP_HEADERBYTES_H

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "fileio/RegularFile.h"

namespace app {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `capacity` bytes into `buffer`: the count, 0 at the end, -1 when
  // the bytes cannot be read (Problem() then says why).
  virtual long long Read(char* buffer, std::size_t capacity) = 0;
  virtual std::string Problem() const { return "read error"; }
};

class FileBytes : public ByteSource {
 public:
  // REQUIRES: file.IsOpen().
  explicit FileBytes(fileio::RegularFile file) : file_(std::move(file)) {}
  long long Read(char* buffer, std::size_t capacity) override { return file_.Read(buffer, capacity); }

 private:
  fileio::RegularFile file_;
};

class MemoryBytes : public ByteSource {
 public:
  // `bytes` is borrowed and must outlive the source.
  explicit MemoryBytes(std::string_view bytes) : rest_(bytes) {}
  long long Read(char* buffer, std::size_t capacity) override;

 private:
  std::string_view rest_;
};

// The plain bytes of `raw`: gzip data (recognised by its first two bytes,
// 1F 8B) decompressed, anything else as it is. `raw` is borrowed and must
// outlive the result.
struct DecodedBytes {
  std::unique_ptr<ByteSource> source;
  bool gzip = false;
};
DecodedBytes DecodeBytes(ByteSource& raw);

}  // namespace app

#endif  // ANTFAC_HOST_APP_HEADERBYTES_H
