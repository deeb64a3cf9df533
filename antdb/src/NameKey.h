// A name as the lookup tables (NameIndex, NameFieldIndex) hash and compare
// it: at most 40 bytes of text held in five 64-bit words, with zero bytes
// after the text. Every key has the same width, so its hash and a comparison
// of two keys are a fixed handful of word operations: no call, no loop over
// the bytes.
//
// Names never hold a NUL byte (a text ends at its first NUL), so two keys
// hold the same text exactly when their words are equal.
//
// A key is made from a caller's text without a store of bytes that a word
// is then loaded from (a load that spans several narrower stores waits for
// them to reach the cache): a record's field is loaded as words, and a text
// of unknown length is gathered byte by byte into a word in a register
// (NameKeyBuilder).
#ifndef ANTDB_SRC_NAMEKEY_H
#define ANTDB_SRC_NAMEKEY_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "pcvlib/PcvRecords.h"

namespace antdb {

// The masks below keep the first bytes of a word in memory order, which are
// its low bytes on a little-endian machine. The library's records are
// little-endian by contract, and the library writes their integers natively.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the library is built for little-endian targets");

class NameKey {
 public:
  static constexpr std::size_t kMaxBytes = kAntennaNameSize - 1;  // 40
  static constexpr std::size_t kWords = kMaxBytes / 8;             // 5
  static_assert(kWords * 8 == kMaxBytes, "a key is a whole number of words");

  // The empty key.
  NameKey() = default;

  // Makes `text` the key. False, with the key unchanged, when it is longer
  // than kMaxBytes: no name of the database is.
  // REQUIRES: text holds no NUL byte.
  bool Assign(std::string_view text) {
    if (text.size() > kMaxBytes) return false;
    for (std::uint64_t& word : words_) word = 0;
    if (!text.empty()) std::memcpy(words_, text.data(), text.size());
    size_ = static_cast<std::uint32_t>(text.size());
    return true;
  }

  // Makes the text of a record's 41-byte name field the key: its bytes up to
  // its first NUL (all 41 when it has none), without trailing blanks and
  // tabs. The bytes after the NUL are never looked at. False when more than
  // kMaxBytes remain; the key is then unspecified.
  bool AssignField(const char (&field)[kAntennaNameSize]) {
    std::uint64_t words[kWords];
    std::memcpy(words, field, kMaxBytes);
    std::size_t size = kMaxBytes + (field[kMaxBytes] != '\0' ? 1 : 0);
    for (std::size_t i = 0; i < kWords; ++i) {
      if (const std::uint64_t zeros = ZeroBytes(words[i]); zeros != 0) {
        size = i * 8 + FirstFlaggedByte(zeros);
        break;
      }
    }
    // Rarely does a blank or a tab end the text: the last byte is taken from
    // the words in hand, and only then is the field read byte by byte.
    if (size > kMaxBytes || (size > 0 && IsTrimmed(ByteOf(words, size - 1)))) {
      while (size > 0 && IsTrimmed(field[size - 1])) --size;
    }
    for (std::size_t i = 0; i < kWords; ++i) words_[i] = words[i] & KeptBytes(size, i);
    size_ = static_cast<std::uint32_t>(size);
    return size <= kMaxBytes;
  }

  // Makes the text of `text`, read up to its NUL or `max` bytes, the key.
  // The bytes are read one by one (nothing past the NUL is read) and
  // gathered into words in a register, eight with fixed shifts.
  // REQUIRES: max <= kMaxBytes.
  void AssignBounded(const char* text, std::size_t max) {
    std::size_t size = 0;
    std::size_t word = 0;
    for (; word < kWords; ++word) {
      std::uint64_t bytes = 0;
      std::size_t at = 0;
      for (; at < 8 && size + at < max && text[size + at] != '\0'; ++at) {
        bytes |= std::uint64_t{static_cast<unsigned char>(text[size + at])} << (8 * at);
      }
      words_[word] = bytes;
      size += at;
      if (at < 8) break;
    }
    for (++word; word < kWords; ++word) words_[word] = 0;
    size_ = static_cast<std::uint32_t>(size);
  }

  // Keeps the first `size` bytes of the text.
  // REQUIRES: size <= Size().
  void Shorten(std::size_t size) {
    for (std::size_t i = 0; i < kWords; ++i) words_[i] &= KeptBytes(size, i);
    size_ = static_cast<std::uint32_t>(size);
  }

  std::size_t Size() const { return size_; }
  std::string_view Text() const { return std::string_view(reinterpret_cast<const char*>(words_), size_); }
  const std::uint64_t* Words() const { return words_; }
  // The words that hold the text; the rest are zero.
  static std::size_t WordsOf(std::size_t size) { return (size + 7) / 8; }

  // True when the 41-byte name `field`, zero-filled after its text, holds
  // the key's text: five word comparisons.
  bool SameAsField(const char* field) const {
    std::uint64_t words[kWords];
    std::memcpy(words, field, kMaxBytes);
    return ((words[0] ^ words_[0]) | (words[1] ^ words_[1]) | (words[2] ^ words_[2]) | (words[3] ^ words_[3]) |
            (words[4] ^ words_[4])) == 0;
  }

  // Hash of the five words, pairs multiplied as in NH hashing (the products
  // do not depend on each other), the sum mixed so that the high bits depend
  // on every byte.
  std::uint32_t Hash() const {
    constexpr std::uint64_t k0 = 0x9E3779B97F4A7C15ULL, k1 = 0xC2B2AE3D27D4EB4FULL, k2 = 0x165667B19E3779F9ULL,
                            k3 = 0xD6E8FEB86659FD93ULL, k4 = 0xFF51AFD7ED558CCDULL, k5 = 0xC4CEB9FE1A85EC53ULL;
    std::uint64_t hash = (words_[0] + k0) * (words_[1] + k1) + (words_[2] + k2) * (words_[3] + k3) +
                         (words_[4] + k4) * (size_ + k5);
    hash ^= hash >> 32;
    hash *= k0;
    return static_cast<std::uint32_t>(hash >> 32);
  }

 private:
  friend class NameKeyBuilder;

  // A word with the high bit of each byte set that is zero in `word`, and
  // possibly of bytes after it, never before it: the lowest flag is exact.
  static std::uint64_t ZeroBytes(std::uint64_t word) {
    return (word - 0x0101010101010101ULL) & ~word & 0x8080808080808080ULL;
  }
  // The byte, in memory order, of the lowest flag of ZeroBytes.
  // REQUIRES: flags != 0.
  static std::size_t FirstFlaggedByte(std::uint64_t flags) {
    return static_cast<std::size_t>(__builtin_ctzll(flags)) / 8;
  }
  // The mask that keeps, of word `index`, the bytes of a text of `size`
  // bytes.
  static std::uint64_t KeptBytes(std::size_t size, std::size_t index) {
    const std::size_t first = index * 8;
    if (size >= first + 8) return ~std::uint64_t{0};
    if (size <= first) return 0;
    return (std::uint64_t{1} << (8 * (size - first))) - 1;
  }
  // Byte `at` (memory order) of the words.
  static char ByteOf(const std::uint64_t* words, std::size_t at) {
    return static_cast<char>(words[at / 8] >> (8 * (at % 8)));
  }
  static bool IsTrimmed(char byte) { return byte == ' ' || byte == '\t'; }

  std::uint64_t words_[kWords] = {};
  std::uint32_t size_ = 0;
};

// Gathers a key byte by byte: the word being filled stays in a register and
// is stored whole.
class NameKeyBuilder {
 public:
  // Appends `byte`.
  // REQUIRES: fewer than NameKey::kMaxBytes bytes appended so far.
  void Append(char byte) {
    word_ |= std::uint64_t{static_cast<unsigned char>(byte)} << (8 * filled_);
    if (++filled_ == 8) {
      key_.words_[whole_++] = word_;
      word_ = 0;
      filled_ = 0;
    }
  }
  std::size_t Size() const { return whole_ * 8 + filled_; }

  // The key of the first `size` bytes appended (all by default). The key
  // lives in the builder: a copy would move it in wider pieces than it was
  // stored in, which makes the copy wait for the stores.
  // REQUIRES: size <= Size(); nothing is appended afterwards.
  const NameKey& Key() { return Key(Size()); }
  const NameKey& Key(std::size_t size) {
    if (whole_ < NameKey::kWords) key_.words_[whole_] = word_;
    key_.size_ = static_cast<std::uint32_t>(Size());
    if (size < Size()) key_.Shorten(size);
    return key_;
  }

 private:
  NameKey key_;  // words from whole_ + 1 on stay zero
  std::uint64_t word_ = 0;
  std::size_t whole_ = 0;   // words of key_ complete
  unsigned filled_ = 0;     // bytes in word_
};

}  // namespace antdb

#endif  // ANTDB_SRC_NAMEKEY_H
