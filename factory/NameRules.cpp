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
constexpr std::size_t kUnknownNameCount = sizeof kUnknownNames / sizeof kUnknownNames[0];

// Their lengths, taken once.
struct UnknownNameLengths {
  UnknownNameLengths() {
    for (std::size_t i = 0; i < kUnknownNameCount; ++i) of[i] = std::strlen(kUnknownNames[i]);
  }
  std::size_t of[kUnknownNameCount];
};

}  // namespace

bool IsUnknownName(const char* name) {
  char shortName[kShortNameSize];
  return IsUnknownShortName(shortName, CopyTrimmed(shortName, name, kShortNameLimit));
}

bool IsUnknownShortName(const char* shortName, std::size_t length) {
  if (length == 0) return true;
  // The comparison folds ASCII letters alone and steps over both texts alike,
  // so it can only find texts of one length equal: a name of another length
  // than every unknown name is none of them.
  static const UnknownNameLengths lengths;
  for (std::size_t i = 0; i < kUnknownNameCount; ++i) {
    if (lengths.of[i] == length && platform::CompareNoCase(shortName, kUnknownNames[i]) == 0) return true;
  }
  return false;
}

bool UnderscoresToBlanks(char* name) {
  if (name == nullptr) return false;
  // Most names have no underscore; then there is nothing to replace, and no
  // character needs to be told from another.
  char* at = name;
  while (*at != '\0' && *at != kUnderscore) ++at;
  if (*at == '\0') return false;
  if (platform::ProcessCodePage() == platform::kCodePageSingleByte) {
    // Every byte is a character of its own: each underscore from the first
    // one on is one.
    for (; *at != '\0'; ++at) {
      if (*at == kUnderscore) *at = kBlank;
    }
    return true;
  }
  bool replaced = false;
  for (at = name; *at != '\0'; ++at) {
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
