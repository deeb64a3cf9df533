#include "AliasIndex.h"

#include <memory>

namespace antdb {

// Returns the antenna that already had `key`, if another one, and marks the
// key ambiguous; else -1.
int AliasIndex::Insert(NameIndex& index, std::string_view key, int antenna) {
  bool added = false;
  int* value = index.Insert(key, antenna, &added);
  if (added || *value == antenna) return -1;
  const int previous = *value;
  *value = kAmbiguous;
  return previous;
}

int AliasIndex::Add(std::string_view alias, int antenna) {
  const int previousExact = Insert(exact_, alias, antenna);
  Insert(normalised_, Normalise(alias), antenna);
  return previousExact;
}

int AliasIndex::Resolve(std::string_view alias) const {
  if (const int found = exact_.Find(alias); found != NameIndex::kAbsent) return found;
  // The aliases the library reads are short: normalised on the stack.
  constexpr std::size_t kShort = 64;
  char shortText[kShort];
  std::unique_ptr<char[]> longText;
  char* text = shortText;
  if (alias.size() > kShort) {
    longText.reset(new char[alias.size()]);
    text = longText.get();
  }
  const int found = normalised_.Find(std::string_view(text, NormaliseTo(alias, text)));
  return found == NameIndex::kAbsent ? kUnknown : found;
}

std::string AliasIndex::Normalise(std::string_view alias) {
  std::string out(alias.size(), '\0');
  out.resize(NormaliseTo(alias, out.data()));
  return out;
}

std::size_t AliasIndex::NormaliseTo(std::string_view alias, char* out) {
  std::size_t size = 0;
  bool pendingBlank = false;
  for (const char c : alias) {
    if (c == ' ') {
      pendingBlank = size > 0;
      continue;
    }
    if (pendingBlank) out[size++] = ' ';
    pendingBlank = false;
    out[size++] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  constexpr std::string_view kNoRadome = " NONE";
  if (size > kNoRadome.size() && std::string_view(out + size - kNoRadome.size(), kNoRadome.size()) == kNoRadome) {
    size -= kNoRadome.size();
  }
  return size;
}

}  // namespace antdb
