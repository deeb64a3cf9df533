#include "factory/NameRules.h"

#include <cstddef>
#include <cstring>

#include "antenna/UnknownAntenna.h"
#include "platform/CodePage.h"

namespace {

constexpr char kBlank = ' ';
constexpr char kUnderscore = '_';

// The names, besides the empty one, that stand for no known antenna.
const char* const kUnknownNames[] = {kUnknownAntennaName, kUnknownAntennaLongName, "DEFAULT",
                                     "UNKNOWN"};

}  // namespace

bool TrimTrailingBlanks(char* dest, const char* source, int size) {
  if (size < 0) size = 0;
  // The cut is by bytes and comes first; it never reads past `size` bytes or
  // past the source's terminator. Blanks are never trail bytes of a
  // double-byte character, so trimming them byte by byte is safe. `dest` is
  // the caller's own buffer, never part of `source`.
  std::size_t length = source != nullptr ? strnlen(source, static_cast<std::size_t>(size)) : 0;
  while (length > 0 && source[length - 1] == kBlank) --length;
  if (length > 0) std::memcpy(dest, source, length);
  std::memset(dest + length, 0, static_cast<std::size_t>(size) + 1 - length);
  return true;
}

bool IsUnknownName(const char* name) {
  char shortName[kShortNameSize];
  TrimTrailingBlanks(shortName, name, kShortNameLimit);
  if (shortName[0] == '\0') return true;
  // The comparison folds ASCII letters alone and steps over both texts alike,
  // so it can only find texts of one length equal: a name of another length
  // than every unknown name is none of them.
  const std::size_t length = std::strlen(shortName);
  for (const char* unknown : kUnknownNames) {
    if (std::strlen(unknown) == length && platform::CompareNoCase(shortName, unknown) == 0) return true;
  }
  return false;
}

bool UnderscoresToBlanks(char* name) {
  if (name == nullptr) return false;
  bool replaced = false;
  for (char* at = name; *at != '\0'; ++at) {
    // A double-byte character is stepped over whole: its trail byte may be
    // 0x5F without being an underscore.
    if (platform::IsLeadByte(static_cast<unsigned char>(*at))) {
      if (at[1] == '\0') break;
      ++at;
      continue;
    }
    if (*at == kUnderscore) {
      *at = kBlank;
      replaced = true;
    }
  }
  return replaced;
}
