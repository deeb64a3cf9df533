#include "AliasIndex.h"


namespace antdb {
namespace {

// Appends to a string, for the keys the index stores.
struct StringOut {
  void Append(char byte) { text.push_back(byte); }
  std::string& text;
};

// Writes into the bytes of a key, for the lookups.
struct KeyOut {
  void Append(char byte) { *at++ = byte; }
  char* at;
};

// The normalisation (AliasIndex::Normalise) but for the final " NONE":
// writes the bytes of `alias` through `out.Append` with leading and
// trailing blanks removed, runs of blanks made one blank and ASCII letters
// in upper case.
template <typename Out>
void NormaliseInto(std::string_view alias, Out& out) {
  bool written = false;
  bool pendingBlank = false;
  for (const char c : alias) {
    if (c == ' ') {
      pendingBlank = written;
      continue;
    }
    if (pendingBlank) out.Append(' ');
    pendingBlank = false;
    written = true;
    out.Append((c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c);
  }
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
  const int previousExact = Insert(exact_, alias, antenna);
  Insert(normalised_, Normalise(alias), antenna);
  return previousExact;
}

int AliasIndex::Resolve(const char* alias, std::size_t max) const {
  // The text read once, into the exact key.
  NameKey key;
  key.AssignBounded(alias, max);
  if (const int found = exact_.Find(key); found != NameIndex::kAbsent) return found;
  // Normalised into a key of its own: the result is never longer.
  NameKey normalised;
  KeyOut out{normalised.Bytes()};
  NormaliseInto(key.Text(), out);
  normalised.SetSize(static_cast<std::size_t>(out.at - normalised.Bytes()));
  normalised.Shorten(WithoutNoRadome(normalised.Text()));
  const int found = normalised_.Find(normalised);
  return found == NameIndex::kAbsent ? kUnknown : found;
}

std::string AliasIndex::Normalise(std::string_view alias) {
  std::string text;
  StringOut out{text};
  NormaliseInto(alias, out);
  text.resize(WithoutNoRadome(text));
  return text;
}

}  // namespace antdb
