// The word helpers by which the component and the library hand names to each
// other: the zero-byte test finds the first NUL of a word at every position,
// whatever bytes lie around it, and never marks a word that holds none.
#include "pcvlib/NameWords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

std::uint64_t WordOf(const unsigned char (&bytes)[8]) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Bytes around a zero that a borrow or a top bit could confuse.
constexpr unsigned char kNeighbours[] = {0x01, 0x20, 0x7F, 0x80, 0x81, 0xFF};

TEST(NameWordsTest, FirstZeroByteAtEveryPosition) {
  for (std::size_t zero = 0; zero < 8; ++zero) {
    for (const unsigned char before : kNeighbours) {
      for (const unsigned char after : {static_cast<unsigned char>(0x00), static_cast<unsigned char>(0x01),
                                        static_cast<unsigned char>(0x80), static_cast<unsigned char>(0xFF)}) {
        unsigned char bytes[8];
        for (std::size_t i = 0; i < 8; ++i) bytes[i] = i < zero ? before : after;
        bytes[zero] = 0x00;
        const std::uint64_t marks = pcvlib::ZeroByteMarks(WordOf(bytes));
        ASSERT_NE(marks, 0u) << "zero at " << zero;
        EXPECT_EQ(pcvlib::LowestMarkedByte(marks), zero)
            << "zero at " << zero << ", before 0x" << std::hex << int{before} << ", after 0x" << int{after};
      }
    }
  }
}

TEST(NameWordsTest, NoMarkWithoutAZeroByte) {
  for (const unsigned char byte : kNeighbours) {
    unsigned char bytes[8];
    std::memset(bytes, byte, sizeof bytes);
    EXPECT_EQ(pcvlib::ZeroByteMarks(WordOf(bytes)), 0u) << std::hex << int{byte};
  }
  const unsigned char mixed[8] = {0x01, 0xFF, 0x80, 0x7F, 0x01, 0x01, 0x80, 0x01};
  EXPECT_EQ(pcvlib::ZeroByteMarks(WordOf(mixed)), 0u);
}

TEST(NameWordsTest, FirstBytesAndByteOfReadTheWordInMemoryOrder) {
  const unsigned char bytes[8] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
  const std::uint64_t word = WordOf(bytes);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(pcvlib::ByteOf(word, i), static_cast<char>(bytes[i]));
  for (std::size_t count = 0; count < 8; ++count) {
    char kept[8];
    pcvlib::StoreWord(kept, pcvlib::FirstBytes(word, count));
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(kept[i], i < count ? static_cast<char>(bytes[i]) : '\0');
  }
}

TEST(NameWordsTest, CopyWordsCopiesWholeWordsAndNothingPast) {
  const char source[24] = "ABCDEFGHIJKLMNOPQRSTUVW";
  char dest[25];
  std::memset(dest, '~', sizeof dest);
  pcvlib::CopyWords(dest, source, 2);
  EXPECT_EQ(std::memcmp(dest, source, 16), 0);
  for (std::size_t i = 16; i < sizeof dest; ++i) EXPECT_EQ(dest[i], '~') << i;
}

}  // namespace
