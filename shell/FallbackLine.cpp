#include "shell/FallbackLine.h"

#include <cstring>

void FirstFallbackLine(const char* bytes, std::size_t count, char* line) {
  const void* lineFeed = std::memchr(bytes, '\n', count);
  std::size_t length = lineFeed != nullptr ? static_cast<const char*>(lineFeed) - bytes : count;
  // The CR of a CR LF line end goes with the LF, also when the text before
  // it fills the kept length.
  if (lineFeed != nullptr && length > 0 && bytes[length - 1] == '\r') --length;
  if (length > static_cast<std::size_t>(kFallbackLineMax)) length = kFallbackLineMax;
  std::memcpy(line, bytes, length);
  line[length] = '\0';
}
