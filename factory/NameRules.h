// Text helpers of the lookup rules. A blank is the byte 0x20; only blanks
// count as trailing space.
#ifndef ANTFAC_FACTORY_NAMERULES_H
#define ANTFAC_FACTORY_NAMERULES_H

#include <cstddef>
#include <cstring>

// Buffer sizes of the lookup rules, in bytes.
enum : int {
  kShortNameSize = 21,     // a name cut to 20 bytes, trimmed, NUL
  kShortNameLimit = 20,
  kDatabaseNameSize = 41,  // a name cut to 40 bytes, trimmed, NUL
  kDatabaseNameLimit = 40,
  kOwnSuffixSize = 50,
  kNewNameSize = 200,
  kNewNamePartLimit = 100,  // name and wanted suffix: at most 100 bytes each
};

// Takes at most `size` bytes of `source` (stopping at its NUL; null reads as
// empty), removes trailing blanks, writes the result to `dest` and fills
// `dest` with zero bytes up to and including byte `size`. Returns the length
// of the text written (TrimTrailingBlanks: always true).
// REQUIRES: dest holds size + 1 bytes and is no part of `source`.
//
// The cut is by bytes and comes first: no byte past `size` bytes or past the
// source's terminator is read. Blanks are never trail bytes of a double-byte
// character, so trimming them byte by byte is safe.
inline std::size_t CopyTrimmed(char* dest, const char* source, int size) {
  const std::size_t limit = size > 0 ? static_cast<std::size_t>(size) : 0;
  std::size_t length = source != nullptr ? strnlen(source, limit) : 0;
  while (length > 0 && source[length - 1] == ' ') --length;
  if (length > 0) std::memcpy(dest, source, length);
  std::memset(dest + length, 0, limit + 1 - length);
  return length;
}

inline bool TrimTrailingBlanks(char* dest, const char* source, int size) {
  CopyTrimmed(dest, source, size);
  return true;
}

// True when the name (null reads as empty), cut to 20 bytes and trimmed, is
// empty or equals "Unknown Ext", "Unknown External", "DEFAULT" or "UNKNOWN"
// ignoring case.
bool IsUnknownName(const char* name);
// IsUnknownName of a name that is cut and trimmed already (CopyTrimmed with
// size 20 made it), of `length` bytes: the same answer without a second
// copy.
bool IsUnknownShortName(const char* shortName, std::size_t length);

// Replaces every '_' of `name` in place with a blank; true when it replaced
// any. The second byte of a double-byte character is never taken for an
// underscore. A null name is left alone (false).
bool UnderscoresToBlanks(char* name);

#endif  // ANTFAC_FACTORY_NAMERULES_H
