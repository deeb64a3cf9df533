// What the lookups' open-addressing tables (NameIndex, NameFieldIndex) share:
// a vector of slots whose size is a power of two (or empty), probed from a
// hash's slot onwards, one slot after the other, and kept at most three
// quarters full. A Slot type has a `hash` and a `Free()` test.
#ifndef ANTDB_SRC_LINEARPROBING_H
#define ANTDB_SRC_LINEARPROBING_H

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace antdb {

// True when one more entry than `count` would fill more than three quarters
// of `slots` slots.
inline bool NeedsMoreSlots(std::size_t count, std::size_t slots) { return (count + 1) * 4 > slots * 3; }

// The slot, among those probed from `hash`'s slot onwards, of the first
// entry that `matches` accepts, or else the free slot that ends the probe.
// `slots` is a vector of Slot, const or not.
// REQUIRES: slots holds a free slot.
template <typename Slots, typename Matches>
auto& ProbeSlot(Slots& slots, std::uint32_t hash, Matches matches) {
  const std::size_t mask = slots.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    auto& slot = slots[i];
    if (slot.Free() || matches(slot)) return slot;
  }
}

// Makes `size` slots (a power of two, room for every entry) and puts every
// entry back.
template <typename Slot>
void ResizeSlots(std::vector<Slot>* slots, std::size_t size) {
  std::vector<Slot> old = std::move(*slots);
  slots->assign(size, Slot{});
  const std::size_t mask = size - 1;
  for (const Slot& slot : old) {
    if (slot.Free()) continue;
    std::size_t i = slot.hash & mask;
    while (!(*slots)[i].Free()) i = (i + 1) & mask;
    (*slots)[i] = slot;
  }
}

// Doubles the slots (16 for an empty table) and puts every entry back.
template <typename Slot>
void GrowSlots(std::vector<Slot>* slots) {
  ResizeSlots(slots, slots->empty() ? 16 : slots->size() * 2);
}

// Grows the slots at once to the size that `count` entries in all, added one
// by one, would have grown them to (no larger), so that adding them moves
// no entry. Nothing for a count that fits already.
template <typename Slot>
void ReserveSlots(std::vector<Slot>* slots, std::size_t count) {
  if (count == 0) return;
  std::size_t size = slots->empty() ? 16 : slots->size();
  while (NeedsMoreSlots(count - 1, size)) size *= 2;  // the check before the last one is added
  if (size != slots->size()) ResizeSlots(slots, size);
}

}  // namespace antdb

#endif  // ANTDB_SRC_LINEARPROBING_H
