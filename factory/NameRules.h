// Text helpers of the lookup rules. A blank is the byte 0x20; only blanks
// count as trailing space.
#ifndef ANTFAC_FACTORY_NAMERULES_H
#define ANTFAC_FACTORY_NAMERULES_H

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
// `dest` with zero bytes up to and including byte `size`. Always true.
// REQUIRES: dest holds size + 1 bytes.
bool TrimTrailingBlanks(char* dest, const char* source, int size);

// True when the name (null reads as empty), cut to 20 bytes and trimmed, is
// empty or equals "Unknown Ext", "Unknown External", "DEFAULT" or "UNKNOWN"
// ignoring case.
bool IsUnknownName(const char* name);

// Replaces every '_' of `name` in place with a blank; true when it replaced
// any. The second byte of a double-byte character is never taken for an
// underscore. A null name is left alone (false).
bool UnderscoresToBlanks(char* name);

#endif  // ANTFAC_FACTORY_NAMERULES_H
