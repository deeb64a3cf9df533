// A name as the lookup tables (NameIndex, NameFieldIndex) hash and compare
// it: at most 40 bytes of text held in five 64-bit words, with zero bytes
// after the text. Every key has the same width, so its hash and a comparison
// of two keys are a fixed handful of word operations: no call, no loop over
// the bytes.
//
// Names never hold a NUL byte (a text ends at its first NUL), so two keys
// hold the same text exactly when their words are equal. The words are the
// library's own: a caller's text is read as the interface defines it (up to
// its NUL or its bound) and copied into them.
#ifndef ANTDB_SRC_NAMEKEY_H
#define ANTDB_SRC_NAMEKEY_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "pcvlib/PcvRecords.h"

namespace antdb {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a key's words hold their first bytes lowest");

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
    AssignBounded(text.data(), text.size());
    return true;
  }

  // Makes the text of a record's 41-byte name field the key: its bytes up to
  // its first NUL (all 41 when it has none), without trailing blanks and
  // tabs. False when more than kMaxBytes remain; the key is then unspecified.
  //
  // The whole field is readable, so its first 40 bytes are loaded as the
  // five words at once and the text's end is found in them with a zero-byte
  // test per word: no loop over the bytes, whose exit a branch would have to
  // guess for every name length.
  bool AssignField(const char (&field)[kAntennaNameSize]) {
    std::memcpy(words_, field, kMaxBytes);
    std::size_t size = kMaxBytes + (field[kMaxBytes] != '\0' ? 1 : 0);
    for (std::size_t i = 0; i < kWords; ++i) {
      const std::uint64_t zeros = ZeroByteMarks(words_[i]);
      if (zeros != 0) {
        size = 8 * i + static_cast<std::size_t>(__builtin_ctzll(zeros)) / 8;
        break;
      }
    }
    while (size > 0 && IsTrimmed(field[size - 1])) --size;
    if (size > kMaxBytes) return false;
    Keep(size);
    return true;
  }

  // Makes the text of `text`, read up to its NUL or `max` bytes, the key.
  // REQUIRES: max <= kMaxBytes.
  void AssignBounded(const char* text, std::size_t max) {
    for (std::uint64_t& word : words_) word = 0;
    size_ = static_cast<std::uint32_t>(strnlen(text, max));
    std::memcpy(words_, text, size_);
  }

  // Makes the key the text that `write` builds in place: it is given the
  // key's kMaxBytes bytes, all zero, and returns the size of its text, with
  // every byte from there on left zero. For a text that is derived byte by
  // byte (a normalised alias), so that it is written once, into the key.
  template <typename Write>
  void Build(Write write) {
    for (std::uint64_t& word : words_) word = 0;
    size_ = static_cast<std::uint32_t>(write(reinterpret_cast<char*>(words_)));
  }

  std::size_t Size() const { return size_; }
  std::string_view Text() const { return std::string_view(reinterpret_cast<const char*>(words_), size_); }
  const std::uint64_t* Words() const { return words_; }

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
  static bool IsTrimmed(char byte) { return byte == ' ' || byte == '\t'; }

  // The top bit of the lowest zero byte of `word` set, and possibly those of
  // bytes above it (a borrow can mark them), never one below: zero exactly
  // when the word holds no zero byte. Bytes are in memory order, the first
  // one lowest (the library is built for little-endian targets).
  static std::uint64_t ZeroByteMarks(std::uint64_t word) {
    return (word - 0x0101010101010101ULL) & ~word & 0x8080808080808080ULL;
  }

  // Keeps the first `size` bytes of the words, the others zero.
  void Keep(std::size_t size) {
    for (std::size_t i = 0; i < kWords; ++i) {
      const std::size_t first = 8 * i;
      if (size <= first) {
        words_[i] = 0;
      } else if (size < first + 8) {
        words_[i] &= (std::uint64_t{1} << (8 * (size - first))) - 1;
      }
    }
    size_ = static_cast<std::uint32_t>(size);
  }

  std::uint64_t words_[kWords] = {};
  std::uint32_t size_ = 0;
};

}  // namespace antdb

#endif  // ANTDB_SRC_NAMEKEY_H
