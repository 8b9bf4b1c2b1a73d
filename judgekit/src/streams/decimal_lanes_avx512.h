// Decimal tokens turned into values four at a time on AVX-512 vectors, for
// the passes that find a window's tokens by bit masks: ReadInteger's parse
// ahead and ReadIntegerRows' windows. Included only inside their
// JUDGEKIT_BEGIN_AVX512 regions, after <immintrin.h>; internal linkage.
#pragma once

#include <immintrin.h>

#include <cstdint>

namespace judgekit {
namespace decimal_lanes {
namespace {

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

inline __m512i Load64(const void* p) { return _mm512_loadu_si512(p); }

// The values of tokens group to group + 3, in order. Per token, a byte each
// of last (its last byte's place), firstDigit (its first digit's) and
// negative (0xFF for a '-'); places count from 0 in low, from 64 in high
// (bytes less '0'), and a place before 0 stands for no byte. Lane L holds
// token L's last 16 bytes, the digits alone kept, then pairs, fours,
// eights and the whole by multiply-adds; at most 16 digits a token.
inline __m256i FourValues(std::uint32_t group, __m512i last, __m512i firstDigit, __m512i negative,
                          __m512i low, __m512i high) {
  __m512i tokens = _mm512_add_epi8(Load64(LaneToken), _mm512_set1_epi8(static_cast<char>(group)));
  __m512i lastHere = _mm512_permutexvar_epi8(tokens, last);
  __m512i firstHere = _mm512_permutexvar_epi8(tokens, firstDigit);
  __m512i from = _mm512_add_epi8(lastHere, Load64(FromLast));
  // Signed: a place before 0 is before every first digit.
  __mmask64 inToken = _mm512_cmpge_epi8_mask(from, firstHere);
  __m512i lanes = _mm512_maskz_permutex2var_epi8(inToken, low, from, high);
  __m512i pairs = _mm512_maddubs_epi16(lanes, _mm512_set1_epi16(0x010A));
  __m512i fours = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x00010064));
  __m512i eights = _mm512_madd_epi16(_mm512_packus_epi32(fours, fours), _mm512_set1_epi32(0x00012710));
  __m512i whole =
      _mm512_add_epi64(_mm512_mul_epu32(eights, _mm512_set1_epi64(100000000)), _mm512_srli_epi64(eights, 32));
  // A negative token's lane is all ones: as a 64-bit lane, -1.
  __m512i sign = _mm512_permutexvar_epi8(tokens, negative);
  whole = _mm512_sub_epi64(_mm512_xor_si512(whole, sign), sign);
  return _mm512_castsi512_si256(_mm512_permutexvar_epi64(_mm512_set_epi64(7, 5, 3, 1, 6, 4, 2, 0), whole));
}

}  // namespace
}  // namespace decimal_lanes
}  // namespace judgekit
