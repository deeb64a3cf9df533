#include "NameIndex.h"

#include <cstring>

namespace antdb {

std::uint32_t NameIndex::Hash(std::string_view name) {
  // Eight bytes at a time, each word mixed in by a multiplication: names are
  // short (at most 40 bytes), so this is a handful of instructions.
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
  std::uint64_t hash = name.size() * kMultiplier;
  std::size_t at = 0;
  for (; at + 8 <= name.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, name.data() + at, 8);
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 29;
  }
  if (at < name.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, name.data() + at, name.size() - at);
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 29;
  }
  hash *= kMultiplier;
  return static_cast<std::uint32_t>(hash >> 32);
}

int NameIndex::Find(std::string_view name) const {
  if (slots_.empty()) return kAbsent;
  const std::uint32_t hash = Hash(name);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.length == kEmpty) return kAbsent;
    if (Matches(slot, hash, name)) return slot.value;
  }
}

int* NameIndex::Insert(std::string_view name, int value, bool* added) {
  if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
  const std::uint32_t hash = Hash(name);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.length == kEmpty) {
      slot.hash = hash;
      slot.offset = static_cast<std::uint32_t>(keys_.size());
      slot.length = static_cast<std::uint32_t>(name.size());
      slot.value = value;
      keys_.append(name);
      ++count_;
      *added = true;
      return &slot.value;
    }
    if (Matches(slot, hash, name)) {
      *added = false;
      return &slot.value;
    }
  }
}

void NameIndex::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.length == kEmpty) continue;
    std::size_t i = slot.hash & mask;
    while (slots_[i].length != kEmpty) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

}  // namespace antdb
