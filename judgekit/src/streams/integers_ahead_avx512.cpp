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

namespace judgekit {

// Named, around an unnamed one: the single-header form puts every source
// in one unit, and the names stay internal to this file.
namespace parsing_ahead {
namespace {

constexpr std::uint64_t Top = std::uint64_t{1} << 63;

// 0 to 63.
alignas(64) constexpr unsigned char Places[64] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
    22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
    44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};
// Lane L of four (16 bytes each) takes token L of a group of four.
alignas(64) constexpr unsigned char LaneToken[64] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
// A lane's byte j takes the byte 15 - j before the token's last: the digits
// end the lane, the most significant first.
alignas(64) constexpr signed char FromLast[64] = {
    -15, -14, -13, -12, -11, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1, 0,
    -15, -14, -13, -12, -11, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1, 0,
    -15, -14, -13, -12, -11, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1, 0,
    -15, -14, -13, -12, -11, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1, 0};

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

__m512i Load64(const void* p) { return _mm512_loadu_si512(p); }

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

  // Values, four tokens at once: lane L holds token L's last 16 bytes, the
  // digits alone kept, then pairs, fours, eights and the whole by
  // multiply-adds.
  const __m512i laneToken = Load64(LaneToken);
  const __m512i fromLast = Load64(FromLast);
  // Two groups whatever the count, so that the usual window, of four to
  // eight integers, takes no branch that the count decides.
  for (std::uint32_t group = 0; group < 8 || group < count; group += 4) {
    __m512i tokens = _mm512_add_epi8(laneToken, _mm512_set1_epi8(static_cast<char>(group)));
    __m512i lastHere = _mm512_permutexvar_epi8(tokens, last);
    __m512i firstHere = _mm512_permutexvar_epi8(tokens, firstDigit);
    __m512i from = _mm512_add_epi8(lastHere, fromLast);
    __mmask64 inToken = _mm512_cmpge_epi8_mask(from, firstHere);
    __m512i lanes = _mm512_maskz_permutexvar_epi8(inToken, from, digitValues);
    __m512i pairs = _mm512_maddubs_epi16(lanes, _mm512_set1_epi16(0x010A));
    __m512i fours = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x00010064));
    __m512i eights = _mm512_madd_epi16(_mm512_packus_epi32(fours, fours), _mm512_set1_epi32(0x00012710));
    __m512i whole = _mm512_add_epi64(_mm512_mul_epu32(eights, _mm512_set1_epi64(100000000)),
                                     _mm512_srli_epi64(eights, 32));
    // A negative token's lane is all ones: as a 64-bit lane, -1.
    __m512i sign = _mm512_permutexvar_epi8(tokens, negative);
    whole = _mm512_sub_epi64(_mm512_xor_si512(whole, sign), sign);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(value + group),
                        _mm512_castsi512_si256(_mm512_permutexvar_epi64(_mm512_set_epi64(7, 5, 3, 1, 6, 4, 2, 0), whole)));
  }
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
