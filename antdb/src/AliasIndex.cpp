#include "AliasIndex.h"

namespace antdb {

void AliasIndex::Insert(std::unordered_map<std::string, int>& map, std::string key, int antenna, int* previous) {
  auto [found, inserted] = map.emplace(std::move(key), antenna);
  *previous = -1;
  if (inserted || found->second == antenna) return;
  *previous = found->second;
  found->second = kAmbiguous;
}

int AliasIndex::Add(std::string_view alias, int antenna) {
  int previousExact = -1;
  int previousNormalised = -1;
  Insert(exact_, std::string(alias), antenna, &previousExact);
  Insert(normalised_, Normalise(alias), antenna, &previousNormalised);
  return previousExact;
}

int AliasIndex::Resolve(std::string_view alias) const {
  if (auto found = exact_.find(std::string(alias)); found != exact_.end()) return found->second;
  if (auto found = normalised_.find(Normalise(alias)); found != normalised_.end()) return found->second;
  return kUnknown;
}

std::string AliasIndex::Normalise(std::string_view alias) {
  std::string out;
  out.reserve(alias.size());
  bool pendingBlank = false;
  for (const char c : alias) {
    if (c == ' ') {
      pendingBlank = !out.empty();
      continue;
    }
    if (pendingBlank) out += ' ';
    pendingBlank = false;
    out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  constexpr std::string_view kNoRadome = " NONE";
  if (out.size() > kNoRadome.size() && out.compare(out.size() - kNoRadome.size(), kNoRadome.size(), kNoRadome) == 0) {
    out.resize(out.size() - kNoRadome.size());
  }
  return out;
}

}  // namespace antdb
