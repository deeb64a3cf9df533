/*
 * Doubles the slot table and puts the entries back by their stored hashes, so no name has to be
 * read again.
 */
#include "NameFieldIndex.h"

namespace antdb {

void NameFieldIndex::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.antenna == kAbsent) continue;
    std::size_t i = slot.hash & mask;
    while (slots_[i].antenna != kAbsent) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

}  // namespace antdb
