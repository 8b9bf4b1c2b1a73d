// The integers of a 64-byte window parsed at once: every token's bounds
// from bit masks of the window, its faults too, then four values at a time,
// each token's digits gathered into a 16-byte lane by one permutation.
#include "streams/integers_ahead.h"

#if JUDGEKIT_AVX512_INSTANCES

// gcc 12's own intrinsics start some results from an undefined vector and
// then warn of it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>

#include <cstdint>

JUDGEKIT_BEGIN_AVX512

#include "streams/decimal_lanes_avx512.h"

namespace judgekit {

// Named, around an unnamed one: the single-header form puts every source
// in one unit, and the names stay internal to this file.
namespace parsing_ahead {
namespace {

constexpr std::uint64_t Top = std::uint64_t{1} << 63;

// The classes of the bytes below 64: token ends (byte 26 and the blanks,
// which ReadInteger skips unless strict), digits, '0' among them, and '-'.
constexpr unsigned char Ender = 1, Digit = 2, Zero = 4, Minus = 8, Blank = 16;
constexpr auto MakeClasses() {
  struct Table {
    alignas(64) unsigned char of[64];
  } table{};
  for (unsigned char byte : {9, 10, 13, 26, 32}) table.of[byte] = Ender | (byte == 26 ? 0 : Blank);
  for (int byte = '0'; byte <= '9'; ++byte) table.of[byte] = Digit;
  table.of[static_cast<unsigned char>('0')] |= Zero;
  table.of[static_cast<unsigned char>('-')] = Minus;
  return table;
}
constexpr auto ClassTable = MakeClasses();
constexpr const unsigned char* Classes = ClassTable.of;

using decimal_lanes::Load64;
using decimal_lanes::Places;

// One window's integers into at, end and value from their first entry;
// returns how many, and the window's limit.
inline std::uint32_t ParseWindow(const unsigned char* window, std::uint32_t windowStart, std::uint32_t* at,
                                 std::uint32_t* loose, std::uint32_t* end, std::int64_t* value,
                                 std::uint32_t& windowLimit) {
  const __m512i bytes = Load64(window);
  const __m512i digitValues = _mm512_sub_epi8(bytes, _mm512_set1_epi8('0'));
  // Every byte that matters is below 64: its classes by one look-up.
  const __m512i classes =
      _mm512_maskz_permutexvar_epi8(_mm512_cmplt_epu8_mask(bytes, _mm512_set1_epi8(64)), bytes, Load64(Classes));
  const std::uint64_t digit = _mm512_test_epi8_mask(classes, _mm512_set1_epi8(Digit));
  const std::uint64_t minus = _mm512_test_epi8_mask(classes, _mm512_set1_epi8(Minus));
  const std::uint64_t zero = _mm512_test_epi8_mask(classes, _mm512_set1_epi8(Zero));
  const std::uint64_t ender = _mm512_test_epi8_mask(classes, _mm512_set1_epi8(Ender));
  const std::uint64_t blank = _mm512_test_epi8_mask(classes, _mm512_set1_epi8(Blank));

  // Runs of digits and '-'; one reaching the window's last byte is left
  // for a later window, which sees what follows it.
  const std::uint64_t runs = digit | minus;
  const std::uint64_t starts = runs & ~(runs << 1);
  const std::uint64_t lasts = runs & ~(runs >> 1) & ~Top;
  const std::uint64_t signs = starts & minus;
  const std::uint64_t firsts = (starts & digit) | (signs << 1);
  // A byte that spoils its run: '-' but first, a '-' with no digit after
  // it, a first digit 0 with a digit after it or a '-' before it, a last
  // byte with no token end after it.
  const std::uint64_t spoilt = (minus & ~starts) | (signs & ~(digit >> 1)) |
                               (firsts & zero & ((digit >> 1) | (signs << 1))) | (lasts & ~(ender >> 1));
  // Runs free of them: a carry from the run's start passes through it to
  // the byte after it only when no byte stops it.
  const std::uint64_t clean = runs & ~spoilt;
  const std::uint64_t goodLasts = (((clean + (starts & clean)) & ~runs) >> 1) & lasts;
  // Runs with nothing but blanks between them and the run before (or the
  // window's start): a carry from the gap's first byte reaches the run.
  const std::uint64_t gaps = ~runs & blank;
  const std::uint64_t blankBefore = (gaps + (((lasts << 1) | 1) & gaps)) & starts;

  const std::uint32_t count = static_cast<std::uint32_t>(__builtin_popcountll(lasts));
  const std::uint32_t limit =
      runs == ~std::uint64_t{0} ? 0 : 64 - static_cast<std::uint32_t>((runs & Top) ? __builtin_clzll(~runs) : 0);
  windowLimit = windowStart + limit;
  if (count == 0) return 0;

  // Per token, in order, a byte each: its first and last byte's places, a
  // sign (0xFF for '-'), whether it is clean.
  const __m512i places = Load64(Places);
  const __m512i first = _mm512_maskz_compress_epi8(starts, places);
  const __m512i last = _mm512_maskz_compress_epi8(lasts, places);
  // (A byte's look-up by permutation costs less than a compress.)
  const __m512i negative = _mm512_permutexvar_epi8(first, _mm512_movm_epi8(signs));
  const __m512i good = _mm512_permutexvar_epi8(last, _mm512_movm_epi8(goodLasts));
  // Where a loose read may start: after the run before, or at the window's
  // start, when blanks alone are between; else at the token.
  const __m512i ones = _mm512_set1_epi8(-1);
  const __m512i lastBefore =
      _mm512_mask_permutexvar_epi8(ones, ~std::uint64_t{1}, _mm512_add_epi8(places, ones), last);
  const __m512i blanksFirst = _mm512_permutexvar_epi8(first, _mm512_movm_epi8(blankBefore));
  const __m512i from = _mm512_mask_mov_epi8(first, _mm512_test_epi8_mask(blanksFirst, blanksFirst),
                                            _mm512_sub_epi8(lastBefore, ones));
  const __m512i firstDigit = _mm512_sub_epi8(first, negative);
  const __m512i digits = _mm512_sub_epi8(_mm512_add_epi8(last, _mm512_set1_epi8(1)), firstDigit);
  const std::uint64_t taken = _mm512_test_epi8_mask(good, good) &
                              _mm512_cmple_epu8_mask(digits, _mm512_set1_epi8(16)) &
                              ((std::uint64_t{1} << count) - 1);

  // Places in the block: at is the first byte's plus one (0 for a token
  // not taken), end the byte's after the last.
  const __m512i base = _mm512_set1_epi32(static_cast<int>(windowStart));
  const __m512i one = _mm512_set1_epi32(1);
  // The second half only for a window of more than 16 integers.
  for (std::uint32_t half = 0; half < 2 && 16 * half < count; ++half) {
    __m128i firsts16 = half == 0 ? _mm512_castsi512_si128(first) : _mm512_extracti32x4_epi32(first, 1);
    __m128i lasts16 = half == 0 ? _mm512_castsi512_si128(last) : _mm512_extracti32x4_epi32(last, 1);
    __mmask16 takenHalf = static_cast<__mmask16>(taken >> (16 * half));
    __m512i atHalf = _mm512_maskz_add_epi32(takenHalf, _mm512_add_epi32(_mm512_cvtepu8_epi32(firsts16), base), one);
    __m512i endHalf = _mm512_add_epi32(_mm512_add_epi32(_mm512_cvtepu8_epi32(lasts16), base), one);
    __m128i froms16 = half == 0 ? _mm512_castsi512_si128(from) : _mm512_extracti32x4_epi32(from, 1);
    __m512i looseHalf = _mm512_maskz_add_epi32(takenHalf, _mm512_add_epi32(_mm512_cvtepu8_epi32(froms16), base), one);
    _mm512_storeu_si512(at + 16 * half, atHalf);
    _mm512_storeu_si512(loose + 16 * half, looseHalf);
    _mm512_storeu_si512(end + 16 * half, endHalf);
  }

  // Values, four tokens at once. Two groups whatever the count, so that
  // the usual window, of four to eight integers, takes no branch that the
  // count decides.
  for (std::uint32_t group = 0; group < 8 || group < count; group += 4)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(value + group),
                        decimal_lanes::FourValues(group, last, firstDigit, negative, digitValues, digitValues));
  return count;
}

}  // namespace
}  // namespace parsing_ahead

std::uint32_t ParseIntegersAheadAvx512(const unsigned char* block, std::uint32_t from, std::uint32_t filled,
                                       std::uint32_t* at, std::uint32_t* loose, std::uint32_t* end,
                                       std::int64_t* value) {
  // Several windows, each from the last one's limit: their work overlaps,
  // and an entry is read well after it was stored.
  std::uint32_t count = 0, limit = from;
  for (std::uint32_t windows = 0; windows < detail::AheadWindows && filled - limit >= 64; ++windows) {
    std::uint32_t windowLimit;
    count += parsing_ahead::ParseWindow(block + limit, limit, at + count, loose + count, end + count, value + count, windowLimit);
    if (windowLimit == limit) break;  // a run of the whole window
    limit = windowLimit;
  }
  at[count] = 0;
  loose[count] = 0;
  end[count] = ~std::uint32_t{0};
  return limit;
}

}  // namespace judgekit

JUDGEKIT_END_AVX512

#endif
