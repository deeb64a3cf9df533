// One FORTRAN Fw.d field of eight bytes read by word operations: the
// numbers of ANTEX data rows (F8.2 values, an F8.1 azimuth at the head of
// each row), read where they stand, without a byte loop.
#ifndef ANTDB_SRC_FIXEDPOINTFIELD_H
#define ANTDB_SRC_FIXEDPOINTFIELD_H

#include <cstdint>
#include <cstring>

namespace antdb {

// The 8 bytes at `p` as a word whose lowest byte is p[0].
inline std::uint64_t LoadWord(const char* p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  word = __builtin_bswap64(word);
#endif
  return word;
}

constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;

// The low `bytes` bytes of a word set, 0 <= bytes <= 8.
inline std::uint64_t LowBytes(int bytes) {
  return bytes >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * bytes)) - 1;
}

// The digits of the field of the form F8.d at `p` (d = kFractionDigits:
// the point in byte 7 - d, d digits after it) as one integer, the point
// taken out, and its sign: spaces, an optional '-', then digits, at least
// one before the point. Without a branch that depends on the value: a byte
// loop mispredicts at the end of the spaces, whose count changes from value
// to value, and at the sign. Word operations (SWAR) find the leading spaces
// and the sign, check that every byte after them but the point is a digit,
// take the point out, and make the digits one integer with the eight-digit
// multiply of Lemire ("Quickly parsing eight digits", 2018; simdjson's
// parse_eight_digits_unrolled): "   -1.25" has the digits 0 0 0 0 0 1 2 5
// once its spaces, sign and point are zeros and the point is taken out, the
// integer 125, negative. False, leaving both, for any other field.
template <int kFractionDigits>
inline bool ReadPointDigits(const char* p, std::uint64_t* digits, bool* negative) {
  static_assert(kFractionDigits >= 1 && kFractionDigits <= 6, "a digit before the point, one after");
  constexpr int kPoint = 7 - kFractionDigits;
  const std::uint64_t word = LoadWord(p);
  constexpr std::uint64_t kPointByte = std::uint64_t{0xFF} << (8 * kPoint);
  if ((word & kPointByte) != (std::uint64_t{'.'} << (8 * kPoint))) return false;
  const std::uint64_t other = word ^ (kEachByte * ' ');
  const int spaces = __builtin_ctzll(other | (std::uint64_t{1} << 63)) / 8;  // at most kPoint: the point is no space
  const int minus = static_cast<int>(((word >> (8 * spaces)) & 0xFF) == '-');
  const int digitsFrom = spaces + minus;
  if (digitsFrom >= kPoint) return false;  // no digit before the point
  // Every byte from digitsFrom on is a digit (0x30 to 0x39: high nibble 3,
  // low nibble + 6 below 16), the point taken for a '0'.
  const std::uint64_t text = (word & ~kPointByte) | (std::uint64_t{'0'} << (8 * kPoint));
  const std::uint64_t mask = ~LowBytes(digitsFrom);
  const std::uint64_t lowNibbles = text & (kEachByte * 0x0F);
  if (((((text & (kEachByte * 0xF0)) ^ (kEachByte * 0x30)) | ((lowNibbles + kEachByte * 0x06) & (kEachByte * 0xF0))) &
       mask) != 0) {
    return false;
  }
  // The digits, the point taken out: the bytes before it move up by one.
  std::uint64_t v = lowNibbles & mask;
  v = ((v & LowBytes(kPoint)) << 8) | (v & ~LowBytes(kPoint + 1));
  v = (v * 10) + (v >> 8);
  *digits = (((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
             (((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
            32;
  *negative = minus != 0;
  return true;
}

// The value of that field: its integer divided by 10^d. The integer has at
// most 7 digits and 10^d is exact, so the one correctly rounded division
// gives the double nearest the decimal, as from_chars does. False, leaving
// `value`, for any other field.
template <int kFractionDigits>
inline bool ReadPointField(const char* p, double* value) {
  constexpr double kScale = kFractionDigits == 1 ? 1e1 : kFractionDigits == 2 ? 1e2 : kFractionDigits == 3 ? 1e3
                            : kFractionDigits == 4 ? 1e4 : kFractionDigits == 5 ? 1e5 : 1e6;
  std::uint64_t digits = 0;
  bool negative = false;
  if (!ReadPointDigits<kFractionDigits>(p, &digits, &negative)) return false;
  const double magnitude = static_cast<double>(digits) / kScale;
  // Negated by its sign bit, which is what -magnitude does (-0.0 for "-0.00").
  std::uint64_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  bits ^= static_cast<std::uint64_t>(negative) << 63;
  std::memcpy(value, &bits, sizeof bits);
  return true;
}

}  // namespace antdb

#endif  // ANTDB_SRC_FIXEDPOINTFIELD_H
