// A map from names to antennas whose keys are the antennas' own name fields:
// a flat open-addressing table (linear probing, at most 3/4 full) of a hash
// and an antenna index per slot. The index keeps no copy of a name. A lookup
// compares its key with the field of the antenna a slot names, which is the
// field the lookup goes on to deliver (AntennaRecord::name), so a hit reads
// the slot and that antenna, and nothing else. It allocates nothing and calls
// nothing. Its memory: 1.3 to 2.7 slots of 8 bytes per name.
//
// The caller says where the fields are: `fieldOf(antenna)` gives the 41-byte
// field that holds the antenna's name, zero-filled after its text (as
// CopyField writes it). It must give the same field for as long as the index
// is used.
#ifndef ANTDB_SRC_NAMEFIELDINDEX_H
#define ANTDB_SRC_NAMEFIELDINDEX_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "NameKey.h"

namespace antdb {

class NameFieldIndex {
 public:
  static constexpr int kAbsent = -1;

  // The antenna whose name is `key`, or kAbsent. Inline: it is most of every
  // lookup.
  template <typename FieldOf>
  int Find(const NameKey& key, FieldOf fieldOf) const {
    if (slots_.empty()) return kAbsent;
    const std::uint32_t hash = key.Hash();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.antenna == kAbsent) return kAbsent;
      if (slot.hash == hash && key.SameAsField(fieldOf(slot.antenna))) return slot.antenna;
    }
  }

  // Adds antenna `antenna` (>= 0) under `key` unless the index has that name
  // already, which keeps its antenna. True when it was added.
  template <typename FieldOf>
  bool Insert(const NameKey& key, int antenna, FieldOf fieldOf) {
    if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
    const std::uint32_t hash = key.Hash();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.antenna == kAbsent) {
        slot = Slot{hash, antenna};
        ++count_;
        return true;
      }
      if (slot.hash == hash && key.SameAsField(fieldOf(slot.antenna))) return false;
    }
  }

  std::size_t Size() const { return count_; }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::int32_t antenna = kAbsent;  // kAbsent: a free slot
  };

  void Grow();

  std::vector<Slot> slots_;  // a power of two in size, or empty
  std::size_t count_ = 0;
};

}  // namespace antdb

#endif  // ANTDB_SRC_NAMEFIELDINDEX_H
