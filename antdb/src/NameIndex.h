// A map from short names (byte strings of at most 24 bytes: aliases and
// codes) to ints, for the lookups of the open database: a flat
// open-addressing table (linear probing, at most 3/4 full) whose slots hold
// their names, zero-padded to three words as NameKey holds them. A lookup
// hashes its key and compares the words in the slot it probes: it reads one
// slot per probe, allocates nothing and calls nothing. Its memory: 1.3 to
// 2.7 slots of 32 bytes per name.
#ifndef ANTDB_SRC_NAMEINDEX_H
#define ANTDB_SRC_NAMEINDEX_H

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "LinearProbing.h"
#include "NameKey.h"

namespace antdb {

class NameIndex {
 public:
  static constexpr int kAbsent = -1;
  static constexpr std::size_t kMaxBytes = 24;

  // The value of `key`, or kAbsent. Inline: it is most of every lookup.
  int Find(const NameKey& key) const {
    if (slots_.empty() || key.Size() > kMaxBytes) return kAbsent;
    const std::uint32_t hash = key.Hash();
    const Slot& slot = ProbeSlot(slots_, hash, [&](const Slot& probed) { return Matches(probed, hash, key); });
    return slot.Free() ? kAbsent : slot.value;
  }
  // The value of `name`, or kAbsent.
  int Find(std::string_view name) const {
    NameKey key;
    return key.Assign(name) ? Find(key) : kAbsent;
  }

  // Adds `name` with `value` unless the index has it already. Returns the
  // place of the name's value, for the caller to read or change, and whether
  // it was added. The place stays valid until the next Insert.
  // Throws std::length_error for a name longer than kMaxBytes.
  // REQUIRES: value != INT_MIN (it marks a free slot).
  int* Insert(std::string_view name, int value, bool* added);
  int* Insert(const NameKey& key, int value, bool* added);

  // Room for `count` names in all: inserting that many moves no slot.
  void Reserve(std::size_t count) { ReserveSlots(&slots_, count); }

 private:
  static constexpr int kFree = INT_MIN;
  static constexpr std::size_t kWords = kMaxBytes / 8;

  struct Slot {
    bool Free() const { return value == kFree; }
    std::uint64_t words[kWords] = {};
    std::uint32_t hash = 0;
    int value = kFree;  // kFree: a free slot
  };

  // Names hold no NUL byte, so equal words are equal names.
  static bool Matches(const Slot& slot, std::uint32_t hash, const NameKey& key) {
    return slot.hash == hash &&
           ((slot.words[0] ^ key.Words()[0]) | (slot.words[1] ^ key.Words()[1]) |
            (slot.words[2] ^ key.Words()[2])) == 0;
  }
  std::vector<Slot> slots_;  // a power of two in size, or empty
  std::size_t count_ = 0;
};

}  // namespace antdb

#endif  // ANTDB_SRC_NAMEINDEX_H
