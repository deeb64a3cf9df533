// A name as the lookup tables (NameIndex, NameFieldIndex) hash and compare
// it: at most 40 bytes of text held in five 64-bit words, with zero bytes
// after the text. Every key has the same width, so its hash and a comparison
// of two keys are a fixed handful of word operations: no call, no loop over
// the bytes.
//
// Names never hold a NUL byte (a text ends at its first NUL), so two keys
// hold the same text exactly when their words are equal.
//
// A key is made from a caller's text without loading a word from bytes that
// were just stored one by one (such a load waits for the stores to reach the
// cache): the text is read byte by byte and gathered into words in a
// register, which are stored whole (AssignBounded).
#ifndef ANTDB_SRC_NAMEKEY_H
#define ANTDB_SRC_NAMEKEY_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "pcvlib/NameWords.h"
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
    AssignBounded(text.data(), text.size());
    return true;
  }

  // Makes the text of a record's 41-byte name field the key: its bytes up to
  // its first NUL (all 41 when it has none), without trailing blanks and
  // tabs. The bytes after the NUL are masked off, never part of the key.
  // False when more than kMaxBytes remain; the key is then unspecified.
  //
  // The whole field is always readable, so it is read as five words, each
  // with a load of its own: a caller that wrote the field as words (the
  // component does) has each load served from its store (PutFieldWords).
  bool AssignField(const char (&field)[kAntennaNameSize]) {
    // Each word of the key is stored once, as a word, for the hash to load.
    char last = '\0';
    std::size_t size =
        pcvlib::PutFieldWords(field, kWords, [this](std::size_t i, std::uint64_t word) { words_[i] = word; }, &last);
    if (size == kMaxBytes && field[kMaxBytes] != '\0') {
      // No NUL in the first 40 bytes, nor as the 41st: that one is the last.
      size = kMaxBytes + 1;
      last = field[kMaxBytes];
    }
    size_ = static_cast<std::uint32_t>(std::min(size, kMaxBytes));
    if (size > 0 && IsTrimmed(last)) {
      while (size > 0 && IsTrimmed(field[size - 1])) --size;
      if (size <= kMaxBytes) Shorten(size);
    }
    return size <= kMaxBytes;
  }

  // Makes the text of `text`, read up to its NUL or `max` bytes, the key.
  // The bytes are read one by one (nothing past the NUL is read) and
  // gathered into words in a register with fixed shifts; a bound is tested
  // only in the last word it cuts (none for a field of whole words).
  // REQUIRES: max <= kMaxBytes.
  void AssignBounded(const char* text, std::size_t max) {
    for (std::uint64_t& word : words_) word = 0;
    const std::size_t wholeWords = max / 8;
    std::size_t size = 0;
    std::size_t word = 0;
    for (; word < wholeWords; ++word) {
      std::uint64_t bytes = 0;
      std::size_t at = 0;
      for (; at < 8 && text[size + at] != '\0'; ++at) {
        bytes |= std::uint64_t{static_cast<unsigned char>(text[size + at])} << (8 * at);
      }
      words_[word] = bytes;
      size += at;
      if (at < 8) return SetSize(size);
    }
    if (word < kWords) {
      std::uint64_t bytes = 0;
      std::size_t at = 0;
      for (; size + at < max && text[size + at] != '\0'; ++at) {
        bytes |= std::uint64_t{static_cast<unsigned char>(text[size + at])} << (8 * at);
      }
      words_[word] = bytes;
      size += at;
    }
    SetSize(size);
  }

  // For a text written byte by byte into Bytes() of an empty key: the key
  // then holds its first `size` bytes. (The first hash of such a key waits
  // for the bytes to be stored; for a text that is rewritten as it is read,
  // like a normalised alias, that costs less than gathering it in words.)
  // REQUIRES: size <= kMaxBytes; the bytes from `size` on are zero.
  char* Bytes() { return reinterpret_cast<char*>(words_); }
  void SetSize(std::size_t size) { size_ = static_cast<std::uint32_t>(size); }

  // Keeps the first `size` bytes of the text.
  // REQUIRES: size <= Size().
  void Shorten(std::size_t size) {
    for (std::size_t i = 0; i < kWords; ++i) words_[i] &= KeptBytes(size, i);
    size_ = static_cast<std::uint32_t>(size);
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
  friend class NameKeyBuilder;

  // The mask that keeps, of word `index`, the bytes of a text of `size`
  // bytes.
  static std::uint64_t KeptBytes(std::size_t size, std::size_t index) {
    const std::size_t first = index * 8;
    if (size >= first + 8) return ~std::uint64_t{0};
    if (size <= first) return 0;
    return (std::uint64_t{1} << (8 * (size - first))) - 1;
  }
  static bool IsTrimmed(char byte) { return byte == ' ' || byte == '\t'; }

  std::uint64_t words_[kWords] = {};
  std::uint32_t size_ = 0;
};


}  // namespace antdb

#endif  // ANTDB_SRC_NAMEKEY_H
