// The first line of an "AntFac.ini": the database path that the fallback
// file names. A line ends with a line feed, or with a carriage return and a
// line feed; the line end is not part of the line. A carriage return that no
// line feed follows is text of the line. At most kFallbackLineMax bytes of
// the line are kept: a longer line gives its first kFallbackLineMax bytes.
#ifndef ANTFAC_SHELL_FALLBACKLINE_H
#define ANTFAC_SHELL_FALLBACKLINE_H

#include <cstddef>

enum : int {
  kFallbackLineMax = 1023,
  // Bytes of the file that decide its first line: the longest kept line
  // and a CR LF line end after it.
  kFallbackLineLookahead = kFallbackLineMax + 2,
};

// Writes the first line of the file's first `count` bytes (`count` is at
// most kFallbackLineLookahead; fewer means the file ended there) to `line`,
// zero-terminated.
// REQUIRES: `line` holds kFallbackLineMax + 1 bytes.
void FirstFallbackLine(const char* bytes, std::size_t count, char* line);

#endif  // ANTFAC_SHELL_FALLBACKLINE_H
