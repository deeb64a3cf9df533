// Name fields as 64-bit words, as both sides of the library's interface read
// and write them on the lookup path. A word holds its first bytes low (the
// records are little-endian by their layout), so a text's end is a mask.
//
// Why words: a word load is served from an earlier store of the same word,
// but bytes stored one by one make a word load wait until they reach the
// cache. A writer of a name field that a reader loads as words therefore
// stores whole words at the same offsets.
#ifndef ANTFAC_PCVLIB_NAMEWORDS_H
#define ANTFAC_PCVLIB_NAMEWORDS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pcvlib {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "words hold their first bytes low");

inline std::uint64_t LoadWord(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

inline void StoreWord(char* bytes, std::uint64_t word) { std::memcpy(bytes, &word, sizeof word); }

// Copies `count` words, each with a load and a store of its own. A compiler
// would otherwise merge neighbouring words into wider moves, and a reader's
// word load that falls in the upper half of a wider store was measured to
// wait for it as for bytes; the empty barrier keeps the moves apart.
inline void CopyWords(char* dest, const char* source, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    StoreWord(dest + 8 * i, LoadWord(source + 8 * i));
#if defined(__GNUC__)
    __asm__ volatile("" ::: "memory");
#endif
  }
}

// The top bit of the lowest zero byte of `word` set, and possibly those of
// bytes above it (a borrow can mark them), never one below: zero exactly when
// the word holds no zero byte.
inline std::uint64_t ZeroByteMarks(std::uint64_t word) {
  constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  return (word - kLowBits) & ~word & kHighBits;
}

// The index of the lowest byte marked in `marks` (ZeroByteMarks, not zero):
// the bytes below it become 0x01 each, and a multiplication sums them into
// the top byte.
inline std::size_t LowestMarkedByte(std::uint64_t marks) {
  constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;
  const std::uint64_t below = ((marks & (~marks + 1)) >> 7) - 1;
  return static_cast<std::size_t>(((below & kLowBits) * kLowBits) >> 56);
}

// Byte `index` of `word`, taken from the register: a byte load of a word
// just stored would wait for the store as a word load of bytes does.
// REQUIRES: index < 8.
inline char ByteOf(std::uint64_t word, std::size_t index) { return static_cast<char>(word >> (8 * index)); }

// The first `count` bytes of `word`, the others zero.
// REQUIRES: count < 8.
inline std::uint64_t FirstBytes(std::uint64_t word, std::size_t count) {
  return word & ((std::uint64_t{1} << (8 * count)) - 1);
}

// Reads the first `count` words of the name field `field` a word per load,
// up to the word that holds its first NUL, and hands `put(index, word)` all
// `count` words in order: the text's words with the bytes after the NUL
// cleared, then zero words. The words after the NUL's are not read, and the
// loads stay single words (their early exit keeps a compiler from merging
// them). The text's last byte is taken from its word in the register into
// `*last` ('\0' for an empty text). Returns the text's length: 8 * count
// when no word holds a NUL.
// REQUIRES: field holds 8 * count readable bytes; count > 0.
template <typename Put>
std::size_t PutFieldWords(const char* field, std::size_t count, Put put, char* last) {
  std::uint64_t previous = 0;
  // Unrolled for a constant count (a name field's five words): each word's
  // load and test at a fixed offset, with a branch of its own.
#pragma GCC unroll 8
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t word = LoadWord(field + 8 * i);
    const std::uint64_t zeros = ZeroByteMarks(word);
    if (zeros != 0) {
      const std::size_t inWord = LowestMarkedByte(zeros);
      put(i, FirstBytes(word, inWord));
      *last = inWord > 0 ? ByteOf(word, inWord - 1) : ByteOf(previous, 7);
      for (std::size_t rest = i + 1; rest < count; ++rest) put(rest, std::uint64_t{0});
      return 8 * i + inWord;
    }
    put(i, word);
    previous = word;
  }
  *last = ByteOf(previous, 7);
  return 8 * count;
}

}  // namespace pcvlib

#endif  // ANTFAC_PCVLIB_NAMEWORDS_H
