// Text helpers of the lookup rules. A blank is the byte 0x20; only blanks
// count as trailing space.
#ifndef ANTFAC_FACTORY_NAMERULES_H
#define ANTFAC_FACTORY_NAMERULES_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "pcvlib/NameWords.h"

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
// Inline: every lookup begins with it. The cut is by bytes and comes first:
// no byte past `size` bytes or past the source's terminator is read. Blanks
// are never trail bytes of a double-byte character, so trimming them byte by
// byte is safe.
//
// Two ways of writing `dest`, for the two ways the library reads what it is
// given: a load is served from an earlier store only when that one store
// holds all of it, at least on the machines measured, and otherwise waits
// until the store reaches the cache. So the writes match the reads:
// - CopyTrimmed writes a byte at a time, for a short name, which the
//   library's alias resolution reads a byte at a time (a text of unknown
//   size: it must stop at the NUL);
// - CopyTrimmedWords writes whole 64-bit words at fixed offsets (the last
//   bytes one by one), for a record's name field, which the library reads a
//   word per load (NameWords.h). It reads the source as words only within
//   its text, after strnlen has found its length; the last bytes of a text
//   come from the word that ends it.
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

inline std::size_t CopyTrimmedWords(char* dest, const char* source, int size) {
  const std::size_t limit = size > 0 ? static_cast<std::size_t>(size) : 0;
  std::size_t length = source != nullptr ? strnlen(source, limit) : 0;
  while (length > 0 && source[length - 1] == ' ') --length;
  std::size_t at = 0;
  // Unrolled: five words at fixed offsets, each with branches of its own
  // that a name's length decides alike on every call.
#pragma GCC unroll 8
  for (; at + 8 <= limit + 1; at += 8) {
    std::uint64_t word = 0;
    if (length >= at + 8) {
      word = pcvlib::LoadWord(source + at);
    } else if (length >= 8 && length > at) {
      word = pcvlib::LoadWord(source + length - 8) >> (8 * (at + 8 - length));
    } else {
      // A text shorter than a word: only the first word (at is 0) holds it.
      for (std::size_t i = at; i < length; ++i) {
        word |= std::uint64_t{static_cast<unsigned char>(source[i])} << (8 * (i - at));
      }
    }
    pcvlib::StoreWord(dest + at, word);
  }
  for (; at <= limit; ++at) dest[at] = at < length ? source[at] : '\0';
  return length;
}

// CopyTrimmed with size 40 for a source that is a whole 41-byte field, such
// as the database name that the library's alias resolution wrote: the field
// is read a word per load, so its words are served from the library's
// stores, where a scan for its end would wait for them to reach the cache.
// The result is CopyTrimmed's, byte for byte: the text up to the field's
// first NUL within 40 bytes, without trailing blanks, zero-filled.
inline void CopyTrimmedField(char (&dest)[kDatabaseNameSize], const char (&field)[kDatabaseNameSize]) {
  char last = '\0';
  const std::size_t length = pcvlib::PutFieldWords(
      field, kDatabaseNameLimit / 8, [&dest](std::size_t i, std::uint64_t word) { pcvlib::StoreWord(dest + 8 * i, word); },
      &last);
  dest[kDatabaseNameLimit] = '\0';
  if (length > 0 && last == ' ') TrimmedLength(dest, length);
}

inline bool TrimTrailingBlanks(char* dest, const char* source, int size) {
  CopyTrimmedWords(dest, source, size);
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
