#include "AliasIndex.h"

#include <cstdint>

namespace antdb {
namespace {

// Appends to a string, for the keys the index stores.
struct StringOut {
  void Append(char byte) { text.push_back(byte); }
  std::string& text;
};

// The normalisation (AliasIndex::Normalise): writes the normalised bytes of
// `alias` through `out.Append` and returns how many of them the normalised
// text keeps, that is, all but a final " NONE". Over a key it keeps its
// bytes in registers: the last ones written are kept apart in a word.
template <typename Out>
std::size_t NormaliseInto(std::string_view alias, Out& out) {
  std::size_t size = 0;
  std::uint64_t last = 0;  // the bytes written last, the latest in the low byte
  auto write = [&](char byte) {
    out.Append(byte);
    last = (last << 8) | static_cast<unsigned char>(byte);
    ++size;
  };
  bool pendingBlank = false;
  for (const char c : alias) {
    if (c == ' ') {
      pendingBlank = size > 0;
      continue;
    }
    if (pendingBlank) write(' ');
    pendingBlank = false;
    write((c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c);
  }
  constexpr std::size_t kNoRadomeSize = 5;
  constexpr std::uint64_t kNoRadome = (std::uint64_t{' '} << 32) | (std::uint64_t{'N'} << 24) |
                                      (std::uint64_t{'O'} << 16) | (std::uint64_t{'N'} << 8) | 'E';
  if (size > kNoRadomeSize && (last & 0xFFFFFFFFFFULL) == kNoRadome) size -= kNoRadomeSize;
  return size;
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
  // The normalised text is never longer.
  NameKeyBuilder normalised;
  const std::size_t size = NormaliseInto(key.Text(), normalised);
  const int found = normalised_.Find(normalised.Key(size));
  return found == NameIndex::kAbsent ? kUnknown : found;
}

std::string AliasIndex::Normalise(std::string_view alias) {
  std::string text;
  StringOut out{text};
  text.resize(NormaliseInto(alias, out));
  return text;
}

}  // namespace antdb
