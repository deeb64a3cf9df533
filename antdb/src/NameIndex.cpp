#include "NameIndex.h"

#include <cstring>

namespace antdb {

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
