#include "AntexRows.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "FixedPointField.h"

namespace antdb {
namespace {

#if defined(__SSE2__)
// Reads the four F8.2 fields of the 32 bytes at `p` into out[0..3], with
// the bytes in two SSE2 registers: each byte classed by compares (a digit;
// a '-'; a space where spaces may stand or the point where it must), and
// the digits made four integers: byte pairs (the even byte times 10 plus
// the odd one, in 16-bit lanes), then multiply-adds by 100 and 1 (10 and
// 1 for the pair that holds the point), then by 1000 and 1. "  -12.34" is
// 0 0 0 1 2 0 3 4 as digits, the point a 0, then 00 01 20 34, then 0001
// and 234, then 1234. Each is divided by 100 as a float and given its sign.
// Returns the bits, one per byte (bit i for p[i]), that show a field not of
// that form; the values are then meaningless. The checks are those of
// ReadPointField<2>, made on all four fields at once in 32-bit masks: the
// point at byte 5 of each field, digits at 4, 6 and 7, every other byte a
// space, a '-' or a digit, the spaces beginning the field (a field's spaces
// are taken among its bytes 0-3, so adding 1 to each field's spaces carries
// into no other field, and the spaces begin it when that sum shares no bit
// with them) and a '-' only at the byte that sum leaves, right after them.
//
// The value: the integer has at most 7 digits, below 2^24, so it is exact
// as a float, and the float quotient by 100 is correctly rounded. A double
// quotient rounded to float again is the same number, since a double holds
// more than twice a float's digits plus two (Figueroa, "When is double
// rounding innocuous?", 1995): the float of the double that ParseNumber
// gives. AntexRowsTest checks it for every integer of up to 7 digits.
inline std::uint32_t ReadFourFields(const char* p, float* out) {
  const __m128i text[2] = {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16))};
  const __m128i zero = _mm_setzero_si128();
  // Per field: spaces in bytes 0-4, 6, 7 (a space among 4-7 is caught as
  // no digit), the point in byte 5.
  const __m128i spacesAndPoint = _mm_set1_epi64x(0x20202E2020202020LL);
  const __m128i pairWeights = _mm_setr_epi16(100, 1, 10, 1, 100, 1, 10, 1);
  std::uint32_t spaceOrPoint = 0;
  std::uint32_t minus = 0;
  std::uint32_t digit = 0;
  __m128i halves[2];
  __m128i minusSums[2];
  for (int r = 0; r < 2; ++r) {
    const __m128i digits = _mm_sub_epi8(text[r], _mm_set1_epi8('0'));
    const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(digits, _mm_set1_epi8(9)), digits);
    const __m128i minusBytes = _mm_cmpeq_epi8(text[r], _mm_set1_epi8('-'));
    const int shift = 16 * r;
    spaceOrPoint |= static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(text[r], spacesAndPoint))) << shift;
    minus |= static_cast<std::uint32_t>(_mm_movemask_epi8(minusBytes)) << shift;
    digit |= static_cast<std::uint32_t>(_mm_movemask_epi8(isDigit)) << shift;
    const __m128i values8 = _mm_and_si128(digits, isDigit);  // spaces, sign and point as 0
    const __m128i evenDigits = _mm_and_si128(values8, _mm_set1_epi16(0x00FF));
    const __m128i pairs = _mm_add_epi16(_mm_mullo_epi16(evenDigits, _mm_set1_epi16(10)), _mm_srli_epi16(values8, 8));
    halves[r] = _mm_madd_epi16(pairs, pairWeights);
    // Each field's '-' byte (0xFF) summed over its eight bytes: 255 for a
    // field with one, 0 for one without.
    minusSums[r] = _mm_sad_epu8(minusBytes, zero);
  }
  const __m128i whole = _mm_madd_epi16(_mm_packs_epi32(halves[0], halves[1]),
                                       _mm_setr_epi16(1000, 1, 1000, 1, 1000, 1, 1000, 1));
  const __m128 magnitude = _mm_div_ps(_mm_cvtepi32_ps(whole), _mm_set1_ps(100.0f));
  // The four sums, one per 32-bit lane, made each lane's sign bit.
  const __m128i signs = _mm_slli_epi32(_mm_srli_epi32(_mm_packs_epi32(minusSums[0], minusSums[1]), 7), 31);
  _mm_storeu_ps(out, _mm_xor_ps(magnitude, _mm_castsi128_ps(signs)));
  const std::uint32_t space = spaceOrPoint & 0x0F0F0F0Fu;
  const std::uint32_t afterSpaces = space + 0x01010101u;
  return (~spaceOrPoint & 0x20202020u) | (~digit & 0xD0D0D0D0u) | ~(spaceOrPoint | minus | digit) |
         (space & afterSpaces) | (minus & ~afterSpaces);
}

// DAZI in tenths of a degree, as an F6.1 field gives it (within 1e-9 of
// such a number); -1 for any other step, and for none.
inline long long DaziTenths(double dazi) {
  const double tenths = std::nearbyint(dazi * 10.0);
  return tenths >= 1.0 && tenths < 1e7 && std::fabs(dazi * 10.0 - tenths) <= 1e-9 ? static_cast<long long>(tenths)
                                                                                   : -1;
}

// Whether the 8-byte head at `p` is that of row `k` (0: NOAZI) as the
// format writes it, within the tolerance the general reading allows an
// azimuth: |azimuth - (k - 1) * dazi| <= 0.05, with the azimuth the double
// that ParseNumber gives the field.
inline bool IsRowHead(const char* p, int k, double dazi, long long daziTenths) {
  if (k == 0) return std::memcmp(p, "   NOAZI", kRowHeadWidth) == 0;
  std::uint64_t tenths = 0;
  bool negative = false;
  if (!ReadPointDigits<1>(p, &tenths, &negative)) return false;
  // The head the format writes, (k - 1) * DAZI to the tenth, is within the
  // tolerance by far (the two doubles compared below then differ by less
  // than 10^-3: DAZI lies within 1e-9 of its tenths, and k - 1 is below
  // 10^7): no division to wait for.
  const std::uint64_t written = static_cast<std::uint64_t>(k - 1) * static_cast<std::uint64_t>(daziTenths);
  if (!negative && daziTenths > 0 && tenths == written) return true;
  const double magnitude = static_cast<double>(tenths) / 10.0;
  return std::fabs((negative ? -magnitude : magnitude) - (k - 1) * dazi) <= 0.05;
}
#endif

}  // namespace

bool ReadAntexRows(std::string_view rows, const AntexRowLayout& layout, float* values) {
#if defined(__SSE2__)
  // The azimuth is compared in double as the general reading compares it.
  if (FLT_EVAL_METHOD != 0) return false;
  const int n = layout.valuesPerRow;
  const std::size_t rowBytes = static_cast<std::size_t>(kRowHeadWidth + kRowValueWidth * n);
  const int groups = (n + 3) / 4;
  // The fields of the last group that belong to the row: bits of their bytes.
  const int lastFields = n - 4 * (groups - 1);
  const std::uint32_t lastGroup = lastFields == 4 ? ~std::uint32_t{0} : (std::uint32_t{1} << (8 * lastFields)) - 1;
  const long long daziTenths = DaziTenths(layout.dazi);
  const char* p = rows.data();
  const char* const end = p + rows.size();
  for (int k = 0; k < layout.rowCount; ++k) {
    if (static_cast<std::size_t>(end - p) < rowBytes || !IsRowHead(p, k, layout.dazi, daziTenths)) return false;
    const char* fields = p + kRowHeadWidth;
    std::uint32_t wrong = 0;
    for (int g = 0; g + 1 < groups; ++g) wrong |= ReadFourFields(fields + 32 * g, values + 4 * g);
    wrong |= ReadFourFields(fields + 32 * (groups - 1), values + 4 * (groups - 1)) & lastGroup;
    if (wrong != 0) return false;
    values += n;
    p += rowBytes;
    // Its line end: the next row begins after it.
    if (p == end) return k + 1 == layout.rowCount;
    if (*p == '\n') {
      ++p;
    } else if (*p == '\r' && end - p >= 2 && p[1] == '\n') {
      p += 2;
    } else {
      return false;
    }
  }
  return p == end;
#else
  (void)rows;
  (void)layout;
  (void)values;
  return false;
#endif
}

}  // namespace antdb
