// The first line of an "AntFac.ini" from arbitrary bytes: the line is a
// prefix of the input, holds no line feed, is at most 1023 bytes long and
// ends where the input's first line ends.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/FuzzCheck.h"
#include "shell/FallbackLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t count = size < kFallbackLineLookahead ? size : kFallbackLineLookahead;
  const char* bytes = reinterpret_cast<const char*>(data);
  char line[kFallbackLineMax + 2];
  line[kFallbackLineMax + 1] = '#';
  FirstFallbackLine(bytes, count, line);
  FUZZ_CHECK(line[kFallbackLineMax + 1] == '#');

  // The line's length, counting NUL bytes of the input as text.
  const void* lineFeed = std::memchr(bytes, '\n', count);
  std::size_t expected = lineFeed != nullptr ? static_cast<const char*>(lineFeed) - bytes : count;
  if (lineFeed != nullptr && expected > 0 && bytes[expected - 1] == '\r') --expected;
  if (expected > kFallbackLineMax) expected = kFallbackLineMax;
  FUZZ_CHECK(line[expected] == '\0');
  FUZZ_CHECK(std::memcmp(line, bytes, expected) == 0);
  FUZZ_CHECK(std::memchr(line, '\n', expected) == nullptr);
  return 0;
}
