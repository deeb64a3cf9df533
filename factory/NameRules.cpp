#include "factory/NameRules.h"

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
  // double-byte character, so trimming them byte by byte is safe.
  int length = 0;
  if (source != nullptr) {
    while (length < size && source[length] != '\0') {
      dest[length] = source[length];
      ++length;
    }
  }
  while (length > 0 && dest[length - 1] == kBlank) --length;
  for (int i = length; i <= size; ++i) dest[i] = '\0';
  return true;
}

bool IsUnknownName(const char* name) {
  char shortName[kShortNameSize];
  TrimTrailingBlanks(shortName, name, kShortNameLimit);
  if (shortName[0] == '\0') return true;
  for (const char* unknown : kUnknownNames) {
    if (platform::CompareNoCase(shortName, unknown) == 0) return true;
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
