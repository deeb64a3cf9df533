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
// is used. Values whose names are held otherwise (a table's entries, by
// their IGS names) go in by InsertMatching, which the caller tells how to
// compare them.
#ifndef ANTDB_SRC_NAMEFIELDINDEX_H
#define ANTDB_SRC_NAMEFIELDINDEX_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "LinearProbing.h"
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
    return ProbeSlot(slots_, hash, [&](const Slot& slot) {
             return slot.hash == hash && key.SameAsField(fieldOf(slot.antenna));
           }).antenna;  // kAbsent for the free slot
  }

  // Adds antenna `antenna` (>= 0) under `key` unless the index has that name
  // already, which keeps its antenna. True when it was added.
  template <typename FieldOf>
  bool Insert(const NameKey& key, int antenna, FieldOf fieldOf) {
    return InsertMatching(key.Hash(), antenna,
                          [&](int other) { return key.SameAsField(fieldOf(other)); }) == kAbsent;
  }

  // Insert for values whose names are held otherwise than in a name field:
  // `isName(value)` tells whether the name of a value already in the index
  // is the one being added, whose hash (NameKey::Hash) is `hash`. Returns
  // the value that holds the name already, or kAbsent when `value` (>= 0)
  // was added.
  template <typename IsName>
  int InsertMatching(std::uint32_t hash, int value, IsName isName) {
    if (NeedsMoreSlots(count_, slots_.size())) GrowSlots(&slots_);
    Slot& slot =
        ProbeSlot(slots_, hash, [&](const Slot& probed) { return probed.hash == hash && isName(probed.antenna); });
    if (!slot.Free()) return slot.antenna;
    slot = Slot{hash, value};
    ++count_;
    return kAbsent;
  }

  // Room for `count` names in all: inserting that many moves no slot.
  void Reserve(std::size_t count) { ReserveSlots(&slots_, count); }

 private:
  struct Slot {
    bool Free() const { return antenna == kAbsent; }
    std::uint32_t hash = 0;
    std::int32_t antenna = kAbsent;  // kAbsent: a free slot
  };

  std::vector<Slot> slots_;  // a power of two in size, or empty
  std::size_t count_ = 0;
};

}  // namespace antdb

#endif  // ANTDB_SRC_NAMEFIELDINDEX_H
