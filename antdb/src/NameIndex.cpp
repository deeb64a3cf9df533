/*
 * Inserts names in two steps: the text overload builds a key, and the key overload grows the
 * table, probes it and fills a free slot.
 */
#include "NameIndex.h"

#include <stdexcept>

namespace antdb {
namespace {

[[noreturn]] void RefuseLongName() {
  throw std::length_error("an alias or code of the lookup tables is longer than 24 bytes");
}

}  // namespace

int* NameIndex::Insert(std::string_view name, int value, bool* added) {
  NameKey key;
  if (name.size() > kMaxBytes || !key.Assign(name)) RefuseLongName();
  return Insert(key, value, added);
}

int* NameIndex::Insert(const NameKey& key, int value, bool* added) {
  if (key.Size() > kMaxBytes) RefuseLongName();
  // Before the probe, since growing moves the slots and an empty table has none to probe: with 16
  // slots, 12 names make 52 > 48, so 32.
  if (NeedsMoreSlots(count_, slots_.size())) GrowSlots(&slots_);
  const std::uint32_t hash = key.Hash();
  Slot& slot = ProbeSlot(slots_, hash, [&](const Slot& probed) { return Matches(probed, hash, key); });
  *added = slot.Free();
  if (*added) {
    for (std::size_t w = 0; w < kWords; ++w) slot.words[w] = key.Words()[w];
    slot.hash = hash;
    slot.value = value;
    ++count_;
  }
  // For a name already present, this is its old value, left unchanged.
  return &slot.value;
}

}  // namespace antdb
