// A map from names (byte strings of at most 40 bytes) to ints, for the
// lookups of the open database: a flat open-addressing table (linear
// probing, at most 3/4 full) whose keys lie one after the other in one array
// of words, each zero-padded to whole words (NameKey). A lookup hashes its
// key and compares words in place: it allocates nothing and calls nothing.
// Its memory: 1.3 to 2.7 slots of 16 bytes per name, and the names' bytes
// rounded up to whole words.
#ifndef ANTDB_SRC_NAMEINDEX_H
#define ANTDB_SRC_NAMEINDEX_H

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "NameKey.h"

namespace antdb {

class NameIndex {
 public:
  static constexpr int kAbsent = -1;

  // The value of `key`, or kAbsent. Inline: it is most of every lookup.
  int Find(const NameKey& key) const {
    if (slots_.empty()) return kAbsent;
    const std::uint32_t hash = key.Hash();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.size == kEmpty) return kAbsent;
      if (Matches(slot, hash, key)) return slot.value;
    }
  }
  // The value of `name`, or kAbsent (always for a name longer than a key).
  int Find(std::string_view name) const {
    NameKey key;
    return key.Assign(name) ? Find(key) : kAbsent;
  }

  // Adds `name` with `value` unless the index has it already. Returns the
  // place of the name's value, for the caller to read or change, and whether
  // it was added. The place stays valid until the next Insert.
  // Throws std::length_error for a name longer than NameKey::kMaxBytes.
  int* Insert(std::string_view name, int value, bool* added);

  std::size_t Size() const { return count_; }
  // Gives back the room kept for more names; for an index that is complete.
  void Compact() { keys_.shrink_to_fit(); }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t offset = 0;                 // of the key's first word in keys_
    std::uint32_t size = kEmpty;              // bytes of the key; kEmpty: a free slot
    int value = 0;
  };
  static constexpr std::uint32_t kEmpty = UINT32_MAX;

  bool Matches(const Slot& slot, std::uint32_t hash, const NameKey& key) const {
    if (slot.hash != hash || slot.size != key.Size()) return false;
    const std::uint64_t* stored = keys_.data() + slot.offset;
    for (std::size_t i = 0; i < NameKey::WordsOf(key.Size()); ++i) {
      if (stored[i] != key.Words()[i]) return false;
    }
    return true;
  }
  void Grow();

  std::vector<Slot> slots_;  // a power of two in size, or empty
  std::vector<std::uint64_t> keys_;
  std::size_t count_ = 0;
};

}  // namespace antdb

#endif  // ANTDB_SRC_NAMEINDEX_H
