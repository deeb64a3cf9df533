// Text helpers of the lookup rules. A blank is the byte 0x20; only blanks
// count as trailing space.
#ifndef ANTFAC_FACTORY_NAMERULES_H
#define ANTFAC_FACTORY_NAMERULES_H

#include <cstddef>
#include <cstdint>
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

// The length of the text of `length` bytes in `dest` without its trailing
// blanks, which become zero bytes.
inline std::size_t TrimmedLength(char* dest, std::size_t length) {
  while (length > 0 && dest[length - 1] == ' ') dest[--length] = '\0';
  return length;
}

// Takes at most `size` bytes of `source` (stopping at its NUL; null reads as
// empty), removes trailing blanks, writes the result to `dest` and fills
// `dest` with zero bytes up to and including byte `size`. Returns the length
// of the text written (TrimTrailingBlanks: always true).
// REQUIRES: dest holds size + 1 bytes and is no part of `source`.
//
// Inline: every lookup begins with it, and with the size known where it is
// called, the zero fill is a few stores. The cut is by bytes and comes
// first; it never reads past `size` bytes or past the source's terminator.
// Blanks are never trail bytes of a double-byte character, so trimming them
// byte by byte is safe.
inline std::size_t CopyTrimmed(char* dest, const char* source, int size) {
  const std::size_t limit = size > 0 ? static_cast<std::size_t>(size) : 0;
  std::memset(dest, 0, limit + 1);
  std::size_t length = 0;
  if (source != nullptr) {
    // Four bytes a round, each read only after the one before it was no
    // terminator: a quarter of the loop's own steps.
    for (; length + 4 <= limit; length += 4) {
      if (source[length] == '\0') break;
      dest[length] = source[length];
      if (source[length + 1] == '\0') return TrimmedLength(dest, length + 1);
      dest[length + 1] = source[length + 1];
      if (source[length + 2] == '\0') return TrimmedLength(dest, length + 2);
      dest[length + 2] = source[length + 2];
      if (source[length + 3] == '\0') return TrimmedLength(dest, length + 3);
      dest[length + 3] = source[length + 3];
    }
    for (; length < limit && source[length] != '\0'; ++length) dest[length] = source[length];
  }
  return TrimmedLength(dest, length);
}
// CopyTrimmed, with `dest` written as whole 64-bit words (and its last
// bytes one by one) rather than a byte at a time. The library reads a
// record's name field as words, and a word load is served from a store of
// the same word, where bytes stored one by one would make it wait until they
// reach the cache. The source is read as words too, only within its text:
// its length is found first (strnlen reads no further than `size` bytes or
// its terminator), and the last bytes come from the word that ends the text.
inline bool TrimTrailingBlanks(char* dest, const char* source, int size) {
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "words hold their first bytes low");
  const std::size_t limit = size > 0 ? static_cast<std::size_t>(size) : 0;
  std::size_t length = source != nullptr ? strnlen(source, limit) : 0;
  while (length > 0 && source[length - 1] == ' ') --length;
  std::size_t at = 0;
  for (; at + 8 <= limit + 1; at += 8) {
    std::uint64_t word = 0;
    if (length >= at + 8) {
      std::memcpy(&word, source + at, 8);
    } else if (length > at) {
      const std::size_t kept = length - at;
      if (length >= 8) {
        std::memcpy(&word, source + length - 8, 8);
        word >>= 8 * (8 - kept);
      } else {
        for (std::size_t i = 0; i < kept; ++i) word |= std::uint64_t{static_cast<unsigned char>(source[i])} << (8 * i);
      }
    }
    std::memcpy(dest + at, &word, 8);
  }
  for (; at <= limit; ++at) dest[at] = at < length ? source[at] : '\0';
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
