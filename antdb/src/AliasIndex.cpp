#include "AliasIndex.h"

#include <cstring>
#include <stdexcept>

namespace antdb {
namespace {

constexpr char kBlank = ' ';

char UpperAscii(char c) {
  return static_cast<unsigned char>(c - 'a') < 26 ? static_cast<char>(c - 'a' + 'A') : c;
}

// How many bytes of the text `text` the normalised text keeps: all but a
// final " NONE" (when something stays before it).
std::size_t WithoutNoRadome(const char* text, std::size_t size) {
  constexpr std::string_view kNoRadome = " NONE";
  const bool drop =
      size > kNoRadome.size() && std::string_view(text + size - kNoRadome.size(), kNoRadome.size()) == kNoRadome;
  return drop ? size - kNoRadome.size() : size;
}

}  // namespace

// Returns the antenna that already had `key`, if another one, and marks the
// key ambiguous; else -1.
int AliasIndex::Insert(NameIndex& index, const NameKey& key, int antenna) {
  bool added = false;
  int* value = index.Insert(key, antenna, &added);
  if (added || *value == antenna) return -1;
  const int previous = *value;
  *value = kAmbiguous;
  return previous;
}

void AliasIndex::AddForm(std::string_view alias, int antenna) {
  if (alias.size() > NameIndex::kMaxBytes) throw std::length_error("an alias is longer than 24 bytes");
  NameKey normalised;
  // An alias that holds a NUL byte stays out of the normalised table: a
  // looked-up text ends at its NUL, so no lookup could reach its form.
  if (Normalise(alias.data(), alias.size(), &normalised) != alias.size()) {
    ++formless_;
    return;
  }
  if (Insert(normalised_, normalised, antenna) >= 0) ++sharedForms_;
}

int AliasIndex::AddExact(std::string_view alias, int antenna) {
  NameKey normalised;
  if (Normalise(alias.data(), alias.size(), &normalised) == alias.size()) {
    const int owner = normalised_.Find(normalised);
    if (owner != kAmbiguous) return -1;  // the form's one antenna: this one
  }
  NameKey exact;
  exact.Assign(alias);
  return Insert(exact_, exact, antenna);
}

int AliasIndex::Resolve(const char* alias, std::size_t max) const {
  NameKey normalised;
  const std::size_t length = Normalise(alias, max, &normalised);
  const int found = normalised_.Find(normalised);
  if (found == NameIndex::kAbsent) return kUnknown;
  if (found != kAmbiguous) return found;
  // Several antennas share the normalised form: only an exact alias decides.
  const int exactly = exact_.Find(std::string_view(alias, length));
  return exactly == NameIndex::kAbsent ? kAmbiguous : exactly;
}

std::size_t AliasIndex::Normalise(const char* alias, std::size_t max, NameKey* key) {
  std::size_t read = 0;
  key->Build([&](char* out) {
    // Every byte read is written where the next kept byte goes, and kept
    // unless it is a blank that would lead the text or follow a blank. That
    // a byte is kept is counted, not branched on: where the blanks of real
    // names fall follows no pattern a branch predictor could learn. A byte
    // that is not kept is a blank, which the next byte written overwrites.
    std::size_t size = 0;
    bool afterBlank = true;  // a blank here is dropped
    for (; read < max && alias[read] != '\0'; ++read) {
      const char c = alias[read];
      const bool blank = c == kBlank;
      out[size] = UpperAscii(c);
      size += static_cast<std::size_t>(!(blank & afterBlank));
      afterBlank = blank;
    }
    if (size < read) out[size] = '\0';  // the last byte read was not kept
    if (size > 0 && out[size - 1] == kBlank) out[--size] = '\0';
    const std::size_t kept = WithoutNoRadome(out, size);
    std::memset(out + kept, 0, size - kept);
    return kept;
  });
  return read;
}

}  // namespace antdb
