// Sixteen bytes at a time, for the scans over stream blocks: SSE2 on x86-64
// (its baseline), NEON on aarch64, plain byte loops anywhere else. Masks are
// vectors whose lanes are all ones or all zeros, as Equal makes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON) && defined(__aarch64__)
#include <arm_neon.h>
#endif

namespace judgekit::vectors {

inline constexpr std::size_t Width = 16;

#if defined(__SSE2__)

using Bytes = __m128i;
inline Bytes Load(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline Bytes Splat(unsigned char byte) { return _mm_set1_epi8(static_cast<char>(byte)); }
inline Bytes Zero() { return _mm_setzero_si128(); }
inline Bytes Equal(Bytes a, Bytes b) { return _mm_cmpeq_epi8(a, b); }
inline Bytes Or(Bytes a, Bytes b) { return _mm_or_si128(a, b); }
inline Bytes Xor(Bytes a, Bytes b) { return _mm_xor_si128(a, b); }
inline Bytes And(Bytes a, Bytes b) { return _mm_and_si128(a, b); }
// a without the bits of b.
inline Bytes AndNot(Bytes a, Bytes b) { return _mm_andnot_si128(b, a); }
// Each lane takes the lane before it in cur; lane 0 takes the last of before.
inline Bytes Preceding(Bytes before, Bytes cur) {
  return _mm_or_si128(_mm_slli_si128(cur, 1), _mm_srli_si128(before, 15));
}
// Lane counters: subtracting a mask adds one to each of its lanes.
inline Bytes Subtract(Bytes a, Bytes b) { return _mm_sub_epi8(a, b); }
// Bit i set when lane i of the mask is set.
inline std::uint32_t Bits(Bytes mask) { return static_cast<std::uint32_t>(_mm_movemask_epi8(mask)); }
// True when any byte is not zero.
inline bool Any(Bytes v) { return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) != 0xFFFF; }
// The mask of lanes at most limit, as unsigned bytes.
inline Bytes AtMost(Bytes v, unsigned char limit) {
  return _mm_cmpeq_epi8(_mm_subs_epu8(v, Splat(limit)), _mm_setzero_si128());
}
// The sum of the lanes as bytes.
inline std::uint32_t SumLanes(Bytes v) {
  __m128i sums = _mm_sad_epu8(v, _mm_setzero_si128());
  return static_cast<std::uint32_t>(_mm_extract_epi16(sums, 0) + _mm_extract_epi16(sums, 4));
}
// The number whose decimal digits are the lanes (each 0 to 9), the first
// the most significant: pairs, fours and eights by multiply-adds.
inline std::uint64_t DecimalValue(Bytes digits) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i tens = _mm_set1_epi32(0x0001000A);
  __m128i pairs = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(digits, zero), tens),
                                  _mm_madd_epi16(_mm_unpackhi_epi8(digits, zero), tens));
  __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));
  __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set1_epi32(0x00012710));
  std::uint64_t high = static_cast<std::uint32_t>(_mm_cvtsi128_si32(eights));
  std::uint64_t low = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(eights, 4)));
  return high * 100000000 + low;
}

#elif defined(__ARM_NEON) && defined(__aarch64__)

using Bytes = uint8x16_t;
inline Bytes Load(const unsigned char* p) { return vld1q_u8(p); }
inline Bytes Splat(unsigned char byte) { return vdupq_n_u8(byte); }
inline Bytes Zero() { return vdupq_n_u8(0); }
inline Bytes Equal(Bytes a, Bytes b) { return vceqq_u8(a, b); }
inline Bytes Or(Bytes a, Bytes b) { return vorrq_u8(a, b); }
inline Bytes Xor(Bytes a, Bytes b) { return veorq_u8(a, b); }
inline Bytes And(Bytes a, Bytes b) { return vandq_u8(a, b); }
inline Bytes AndNot(Bytes a, Bytes b) { return vbicq_u8(a, b); }
inline Bytes Preceding(Bytes before, Bytes cur) { return vextq_u8(before, cur, 15); }
inline Bytes Subtract(Bytes a, Bytes b) { return vsubq_u8(a, b); }
inline std::uint32_t Bits(Bytes mask) {
  static constexpr unsigned char Weights[16] = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
  Bytes weighted = vandq_u8(mask, vld1q_u8(Weights));
  return static_cast<std::uint32_t>(vaddv_u8(vget_low_u8(weighted))) |
         static_cast<std::uint32_t>(vaddv_u8(vget_high_u8(weighted))) << 8;
}
inline bool Any(Bytes v) { return vmaxvq_u8(v) != 0; }
inline Bytes AtMost(Bytes v, unsigned char limit) { return vcleq_u8(v, vdupq_n_u8(limit)); }
inline std::uint32_t SumLanes(Bytes v) { return vaddlvq_u8(v); }
inline std::uint64_t DecimalValue(Bytes digits) {
  static constexpr unsigned char Tens[16] = {10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1};
  static constexpr std::uint16_t Hundreds[8] = {100, 1, 100, 1, 100, 1, 100, 1};
  static constexpr std::uint32_t TenThousands[4] = {10000, 1, 10000, 1};
  uint16x8_t pairs = vpaddlq_u8(vmulq_u8(digits, vld1q_u8(Tens)));
  uint32x4_t fours = vpaddlq_u16(vmulq_u16(pairs, vld1q_u16(Hundreds)));
  uint64x2_t eights = vpaddlq_u32(vmulq_u32(fours, vld1q_u32(TenThousands)));
  return vgetq_lane_u64(eights, 0) * 100000000 + vgetq_lane_u64(eights, 1);
}

#else

struct Bytes {
  unsigned char lane[Width];
};
inline Bytes Load(const unsigned char* p) {
  Bytes v;
  std::memcpy(v.lane, p, Width);
  return v;
}
inline Bytes Splat(unsigned char byte) {
  Bytes v;
  std::memset(v.lane, byte, Width);
  return v;
}
inline Bytes Zero() { return Splat(0); }
template <typename Op>
inline Bytes EachLane(Bytes a, Bytes b, Op op) {
  Bytes v;
  for (std::size_t i = 0; i < Width; ++i) v.lane[i] = static_cast<unsigned char>(op(a.lane[i], b.lane[i]));
  return v;
}
inline Bytes Equal(Bytes a, Bytes b) {
  return EachLane(a, b, [](unsigned x, unsigned y) { return x == y ? 0xFFu : 0u; });
}
inline Bytes Or(Bytes a, Bytes b) {
  return EachLane(a, b, [](unsigned x, unsigned y) { return x | y; });
}
inline Bytes Xor(Bytes a, Bytes b) {
  return EachLane(a, b, [](unsigned x, unsigned y) { return x ^ y; });
}
inline Bytes Subtract(Bytes a, Bytes b) {
  return EachLane(a, b, [](unsigned x, unsigned y) { return x - y; });
}
inline Bytes And(Bytes a, Bytes b) {
  return EachLane(a, b, [](unsigned x, unsigned y) { return x & y; });
}
inline Bytes AndNot(Bytes a, Bytes b) {
  return EachLane(a, b, [](unsigned x, unsigned y) { return x & ~y; });
}
inline Bytes Preceding(Bytes before, Bytes cur) {
  Bytes v;
  v.lane[0] = before.lane[Width - 1];
  for (std::size_t i = 1; i < Width; ++i) v.lane[i] = cur.lane[i - 1];
  return v;
}
inline std::uint32_t Bits(Bytes mask) {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < Width; ++i) bits |= static_cast<std::uint32_t>(mask.lane[i] >> 7) << i;
  return bits;
}
inline Bytes AtMost(Bytes v, unsigned char limit) {
  return EachLane(v, Splat(limit), [](unsigned x, unsigned y) { return x <= y ? 0xFFu : 0u; });
}
inline bool Any(Bytes v) {
  unsigned any = 0;
  for (std::size_t i = 0; i < Width; ++i) any |= v.lane[i];
  return any != 0;
}
inline std::uint32_t SumLanes(Bytes v) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < Width; ++i) sum += v.lane[i];
  return sum;
}
inline std::uint64_t DecimalValue(Bytes digits) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < Width; ++i) value = value * 10 + digits.lane[i];
  return value;
}

#endif

// Bits of four masks of consecutive vectors, the first in the low bits.
inline std::uint64_t Bits64(Bytes m0, Bytes m1, Bytes m2, Bytes m3) {
  return std::uint64_t{Bits(m0)} | std::uint64_t{Bits(m1)} << 16 | std::uint64_t{Bits(m2)} << 32 |
         std::uint64_t{Bits(m3)} << 48;
}

inline unsigned LowestBit(std::uint64_t bits) { return static_cast<unsigned>(__builtin_ctzll(bits)); }
// How many of the lowest bits are set before the first clear one (64 for all).
inline unsigned LowOnes(std::uint64_t bits) { return bits == ~std::uint64_t{0} ? 64 : LowestBit(~bits); }
inline unsigned HighestBit(std::uint64_t bits) { return 63u - static_cast<unsigned>(__builtin_clzll(bits)); }
// Without a popcount instruction in the baseline the compilers call a
// library routine; the bit trick is faster.
inline unsigned BitCount(std::uint64_t bits) {
#if defined(__POPCNT__) || defined(__aarch64__)
  return static_cast<unsigned>(__builtin_popcountll(bits));
#else
  bits -= (bits >> 1) & 0x5555555555555555ULL;
  bits = (bits & 0x3333333333333333ULL) + ((bits >> 2) & 0x3333333333333333ULL);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<unsigned>((bits * 0x0101010101010101ULL) >> 56);
#endif
}

// Length of the run at p[0..n) of bytes for which match (a function from a
// vector to its mask) holds, or, with Until, does not hold.
template <bool Until, typename Match>
inline std::size_t Run(const unsigned char* p, std::size_t n, Match match) {
  std::size_t at = 0;
  // Runs are often short: one vector before the long steps.
  if (n >= Width) {
    std::uint32_t hits = Bits(match(Load(p)));
    std::uint32_t stops = Until ? hits : ~hits & 0xFFFFu;
    if (stops != 0) return LowestBit(stops);
    at = Width;
  }
  for (; n - at >= 4 * Width; at += 4 * Width) {
    std::uint64_t hits = Bits64(match(Load(p + at)), match(Load(p + at + Width)),
                                match(Load(p + at + 2 * Width)), match(Load(p + at + 3 * Width)));
    std::uint64_t stops = Until ? hits : ~hits;
    if (stops != 0) return at + LowestBit(stops);
  }
  for (; n - at >= Width; at += Width) {
    std::uint32_t hits = Bits(match(Load(p + at)));
    std::uint32_t stops = Until ? hits : ~hits & 0xFFFFu;
    if (stops != 0) return at + LowestBit(stops);
  }
  if (at == n) return n;
  // The tail through a zero-padded copy: never a read beyond p + n.
  unsigned char tail[Width] = {};
  std::memcpy(tail, p + at, n - at);
  std::uint32_t hits = Bits(match(Load(tail)));
  std::uint32_t stops = (Until ? hits : ~hits) | (~0u << (n - at));
  return at + LowestBit(stops);
}

// Up to four byte values, matched together; unused places repeat the first.
struct ByteChoice {
  Bytes values[4];
  ByteChoice(const unsigned char* bytes, int count) {
    for (int i = 0; i < 4; ++i) values[i] = Splat(bytes[i < count ? i : 0]);
  }
  Bytes operator()(Bytes v) const {
    return Or(Or(Equal(v, values[0]), Equal(v, values[1])), Or(Equal(v, values[2]), Equal(v, values[3])));
  }
};

}  // namespace judgekit::vectors
