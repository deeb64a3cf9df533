#include "host/app/HeaderBytes.h"

#include <cstring>

#include "host/app/GzipBytes.h"

namespace app {

namespace {

// The two bytes every gzip member starts with.
constexpr unsigned char kGzipMagic[] = {0x1f, 0x8b};

// `first` (bytes already taken from `rest`), then the rest of `rest`.
class PrefixedBytes : public ByteSource {
 public:
  PrefixedBytes(std::string first, ByteSource& rest) : first_(std::move(first)), rest_(rest) {}

  long long Read(char* buffer, std::size_t capacity) override {
    if (next_ < first_.size()) {
      const std::size_t count = std::min(capacity, first_.size() - next_);
      std::memcpy(buffer, first_.data() + next_, count);
      next_ += count;
      return static_cast<long long>(count);
    }
    return rest_.Read(buffer, capacity);
  }
  std::string Problem() const override { return rest_.Problem(); }

 private:
  std::string first_;
  std::size_t next_ = 0;
  ByteSource& rest_;
};

}  // namespace

long long MemoryBytes::Read(char* buffer, std::size_t capacity) {
  const std::size_t count = std::min(capacity, rest_.size());
  std::memcpy(buffer, rest_.data(), count);
  rest_.remove_prefix(count);
  return static_cast<long long>(count);
}

DecodedBytes DecodeBytes(ByteSource& raw) {
  std::string first;
  char byte[sizeof kGzipMagic];
  // The first two bytes, however the source hands them out; a read error is
  // left for the reader to meet (PrefixedBytes passes it on).
  while (first.size() < sizeof kGzipMagic) {
    const long long count = raw.Read(byte, sizeof kGzipMagic - first.size());
    if (count <= 0) break;
    first.append(byte, static_cast<std::size_t>(count));
  }
  const bool gzip = first.size() == sizeof kGzipMagic &&
                    static_cast<unsigned char>(first[0]) == kGzipMagic[0] &&
                    static_cast<unsigned char>(first[1]) == kGzipMagic[1];
  if (gzip) return {std::make_unique<GzipBytes>(raw, std::move(first)), true};
  return {std::make_unique<PrefixedBytes>(std::move(first), raw), false};
}

}  // namespace app
