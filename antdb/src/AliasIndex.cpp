#include "AliasIndex.h"

#include <cstring>

namespace antdb {
namespace {

// The normalisation (AliasIndex::Normalise) but for the final " NONE":
// writes the bytes of `alias` from `out` on with leading and trailing
// blanks removed, runs of blanks made one blank and ASCII letters in upper
// case. Returns the end of what it wrote.
char* NormaliseInto(std::string_view alias, char* out) {
  bool written = false;
  bool pendingBlank = false;
  for (const char c : alias) {
    if (c == ' ') {
      pendingBlank = written;
      continue;
    }
    if (pendingBlank) *out++ = ' ';
    pendingBlank = false;
    written = true;
    *out++ = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return out;
}

// How many bytes of a text that NormaliseInto wrote the normalised text
// keeps: all but a final " NONE" (when something stays before it).
std::size_t WithoutNoRadome(std::string_view text) {
  constexpr std::string_view kNoRadome = " NONE";
  const bool drop = text.size() > kNoRadome.size() && text.substr(text.size() - kNoRadome.size()) == kNoRadome;
  return drop ? text.size() - kNoRadome.size() : text.size();
}

}  // namespace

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
  const int previousExact = Insert(exact_, alias, antenna);  // refuses one longer than the index takes
  NameKey normalised;
  Normalise(alias, &normalised);
  Insert(normalised_, normalised.Text(), antenna);
  return previousExact;
}

int AliasIndex::Resolve(const char* alias, std::size_t max) const {
  const std::string_view text(alias, strnlen(alias, max));
  NameKey normalised;
  Normalise(text, &normalised);
  const int found = normalised_.Find(normalised);
  if (found == NameIndex::kAbsent) return kUnknown;
  if (found != kAmbiguous) return found;
  // Several antennas share the normalised form: only an exact alias decides.
  const int exactly = exact_.Find(text);
  return exactly == NameIndex::kAbsent ? kAmbiguous : exactly;
}

void AliasIndex::Normalise(std::string_view alias, NameKey* key) {
  char text[NameKey::kMaxBytes];
  const std::size_t size = static_cast<std::size_t>(NormaliseInto(alias, text) - text);
  key->Assign(std::string_view(text, WithoutNoRadome(std::string_view(text, size))));
}

}  // namespace antdb
