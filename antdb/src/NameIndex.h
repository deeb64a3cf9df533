// A map from names (byte strings) to ints, for the lookups of the open
// database: a flat open-addressing table (linear probing, at most 3/4 full)
// whose keys lie one after the other in one string. A lookup hashes the name
// it is given, as a string_view, and compares bytes in place: it allocates
// nothing. Its memory: 1.3 to 2.7 slots of 16 bytes per name, and the
// names' bytes.
#ifndef ANTDB_SRC_NAMEINDEX_H
#define ANTDB_SRC_NAMEINDEX_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace antdb {

class NameIndex {
 public:
  static constexpr int kAbsent = -1;

  // The value of `name`, or kAbsent. Inline: it is most of every lookup.
  int Find(std::string_view name) const {
    if (slots_.empty()) return kAbsent;
    const std::uint32_t hash = Hash(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.length == kEmpty) return kAbsent;
      if (Matches(slot, hash, name)) return slot.value;
    }
  }

  // Adds `name` with `value` unless the index has it already. Returns the
  // place of the name's value, for the caller to read or change, and whether
  // it was added. The place stays valid until the next Insert.
  int* Insert(std::string_view name, int value, bool* added);

  std::size_t Size() const { return count_; }
  // Gives back the room kept for more names; for an index that is complete.
  void Compact() { keys_.shrink_to_fit(); }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t offset = 0;                 // of the key in keys_
    std::uint32_t length = kEmpty;            // kEmpty: a free slot
    int value = 0;
  };
  static constexpr std::uint32_t kEmpty = UINT32_MAX;

  // Eight bytes at a time, each word mixed in by a multiplication: names are
  // short (at most 40 bytes), so this is a handful of instructions.
  static std::uint32_t Hash(std::string_view name) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    std::uint64_t hash = name.size() * kMultiplier;
    std::size_t at = 0;
    for (; at + 8 <= name.size(); at += 8) {
      std::uint64_t word;
      std::memcpy(&word, name.data() + at, 8);
      hash = (hash ^ word) * kMultiplier;
      hash ^= hash >> 29;
    }
    if (at < name.size()) {
      std::uint64_t word = 0;
      std::memcpy(&word, name.data() + at, name.size() - at);
      hash = (hash ^ word) * kMultiplier;
      hash ^= hash >> 29;
    }
    hash *= kMultiplier;
    return static_cast<std::uint32_t>(hash >> 32);
  }
  bool Matches(const Slot& slot, std::uint32_t hash, std::string_view name) const {
    return slot.hash == hash && slot.length == name.size() &&
           std::memcmp(keys_.data() + slot.offset, name.data(), name.size()) == 0;
  }
  void Grow();

  std::vector<Slot> slots_;  // a power of two in size, or empty
  std::string keys_;
  std::size_t count_ = 0;
};

}  // namespace antdb

#endif  // ANTDB_SRC_NAMEINDEX_H
