#include "NameIndex.h"

#include <stdexcept>

namespace antdb {

int* NameIndex::Insert(std::string_view name, int value, bool* added) {
  NameKey key;
  if (!key.Assign(name)) throw std::length_error("a name of the lookup tables is longer than 40 bytes");
  if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
  const std::uint32_t hash = key.Hash();
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.size == kEmpty) {
      slot.hash = hash;
      slot.offset = static_cast<std::uint32_t>(keys_.size());
      slot.size = static_cast<std::uint32_t>(key.Size());
      slot.value = value;
      keys_.insert(keys_.end(), key.Words(), key.Words() + NameKey::WordsOf(key.Size()));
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
    if (slot.size == kEmpty) continue;
    std::size_t i = slot.hash & mask;
    while (slots_[i].size != kEmpty) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

}  // namespace antdb
