#include "NameIndex.h"

#include <stdexcept>

namespace antdb {

int* NameIndex::Insert(std::string_view name, int value, bool* added) {
  NameKey key;
  if (name.size() > kMaxBytes || !key.Assign(name)) {
    throw std::length_error("an alias or code of the lookup tables is longer than 24 bytes");
  }
  if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
  const std::uint32_t hash = key.Hash();
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.value == kFree) {
      for (std::size_t w = 0; w < kWords; ++w) slot.words[w] = key.Words()[w];
      slot.hash = hash;
      slot.value = value;
      ++count_;
      *added = true;
      return &slot.value;
    }
    if (Matches(slot, hash, key)) {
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
    if (slot.value == kFree) continue;
    std::size_t i = slot.hash & mask;
    while (slots_[i].value != kFree) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

}  // namespace antdb
