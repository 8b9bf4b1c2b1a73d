// A fast decision for the commonest numbers under a tolerance: plain
// decimals (a sign, at most 19 digits, a full stop) whose difference is
// clearly inside the tolerance. It decides only what the token-by-token
// comparison (ParseReal's values, WithinTolerance in Real80) is certain to
// decide the same way, and leaves everything else to it. Inline: it runs
// once for every pair of numbers that differ.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "streams/byte_vectors.h"
#include "token_compare.h"

namespace tokencheck {

struct PlainDecimal {
  std::uint64_t digits;  // all of them, as one integer
  std::uint32_t fractionDigits;
  bool negative;
};

// The tolerances as doubles, once per comparison, and for the absolute one
// its bound in units of each 10^-F, as integers (below).
struct DecimalTolerance {
  bool absolute, relative;
  double absoluteEps, relativeEps;
  std::uint64_t absoluteUnits[20];
};
DecimalTolerance DecimalToleranceOf(const TokenOptions& options);

namespace plain {

inline constexpr double TenPowers[20] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                         1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
inline constexpr std::uint64_t WholeTens[20] = {1ULL,
                                                10ULL,
                                                100ULL,
                                                1000ULL,
                                                10000ULL,
                                                100000ULL,
                                                1000000ULL,
                                                10000000ULL,
                                                100000000ULL,
                                                1000000000ULL,
                                                10000000000ULL,
                                                100000000000ULL,
                                                1000000000000ULL,
                                                10000000000000ULL,
                                                100000000000000ULL,
                                                1000000000000000ULL,
                                                10000000000000000ULL,
                                                100000000000000000ULL,
                                                1000000000000000000ULL,
                                                10000000000000000000ULL};

inline bool IsSpace(unsigned char byte) { return byte == 32 || (byte >= 9 && byte <= 13); }

// The value of the count <= 8 digits at p, which has 8 bytes to read: the
// digits as one little-endian word, leading zeros shifted in, then folded
// two, four and eight digits at a time. Bytes after the digits only borrow
// upwards, into the bytes shifted out.
inline std::uint64_t EightDigits(const unsigned char* p, unsigned count) {
  if (count == 0) return 0;
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  word = (word - 0x3030303030303030ULL) << (8 * (8 - count));
  word = ((word & 0x0F0F0F0F0F0F0F0FULL) * 2561) >> 8;
  word = ((word & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
  return ((word & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32;
}

inline std::uint64_t Digits(const unsigned char* p, unsigned count) {
  if (count <= 8) return EightDigits(p, count);
  return EightDigits(p, count - 8) * WholeTens[8] + EightDigits(p + count - 8, 8);
}

// ReadPlainDecimal a byte at a time: near a block's end, for long tokens,
// on big-endian processors.
std::size_t ReadByBytes(const unsigned char* p, std::size_t n, PlainDecimal& number);

}  // namespace plain

// The length of the token at p[0..n) when it is a plain decimal followed by
// whitespace within n: [+-]? (digit+ ("." digit*)? | "." digit+), 19 digits
// at most. Otherwise 0.
inline std::size_t ReadPlainDecimal(const unsigned char* p, std::size_t n, PlainDecimal& number) {
  namespace v = judgekit::vectors;
  // A token of up to 15 bytes is read off the digit mask of 16; each run of
  // digits is then read 8 bytes at a time, which may reach 8 bytes past it.
  if (std::endian::native != std::endian::little || n < 2 * v::Width) return plain::ReadByBytes(p, n, number);
  // Bits 16 and up are set: a run of digits stops at the 16th byte at most.
  const std::uint32_t others = ~v::Bits(v::AtMost(v::Subtract(v::Load(p), v::Splat('0')), 9));
  const unsigned start = p[0] == '-' || p[0] == '+';
  const unsigned integer = static_cast<unsigned>(std::countr_zero(others >> start));
  unsigned at = start + integer, fraction = 0;
  const bool point = p[at] == '.';
  if (point) {
    fraction = static_cast<unsigned>(std::countr_zero(others >> (at + 1)));
    at += 1 + fraction;
  }
  if (at >= v::Width) return plain::ReadByBytes(p, n, number);
  if (integer + fraction == 0 || integer + fraction > 19 || !plain::IsSpace(p[at])) return 0;
  number.negative = p[0] == '-';
  number.fractionDigits = fraction;
  number.digits =
      plain::Digits(p + start, integer) * plain::WholeTens[fraction] + plain::Digits(p + start + integer + point, fraction);
  return at;
}

// True only when found is within the tolerance of expected as the
// token-by-token comparison would find it. The values here are doubles,
// their errors below 2^-51 of the magnitudes involved (both values and the
// bound); the comparison's Real80 values and arithmetic err by less than
// 2^-62 of them. So a difference further than 2^-48 of the magnitudes inside
// the bound is inside it there too; nearer the bound, false, and the
// comparison decides.
inline bool ProvenWithin(const DecimalTolerance& tolerance, const PlainDecimal& expected, const PlainDecimal& found) {
  const std::uint32_t most = std::max(expected.fractionDigits, found.fractionDigits);
  // The same sign and places: the difference exactly, as an integer of
  // units of 10^-F, against the absolute bound in those units (rounded down
  // by 2^-46 of it), less the margin, 2^-48 of both values, rounded up.
  if (tolerance.absolute && expected.fractionDigits == found.fractionDigits && expected.negative == found.negative) {
    const std::uint64_t difference =
        expected.digits > found.digits ? expected.digits - found.digits : found.digits - expected.digits;
    const std::uint64_t margin = (expected.digits >> 48) + (found.digits >> 48) + 2;
    if (difference + margin < tolerance.absoluteUnits[most]) return true;
  }
  constexpr double Margin = 0x1p-48;
  // Everything in units of 10^-F, F the longer fraction: no division.
  const double unit = plain::TenPowers[most];
  double a = static_cast<double>(expected.digits) * plain::TenPowers[most - expected.fractionDigits];
  double s = static_cast<double>(found.digits) * plain::TenPowers[most - found.fractionDigits];
  if (expected.negative) a = -a;
  if (found.negative) s = -s;
  const double difference = std::fabs(a - s), scale = std::fabs(a) + std::fabs(s);
  // A bound that is NaN, or far from a double's normal range (where its
  // rounding is no longer relative), proves nothing.
  auto usable = [](double bound) { return bound > 0x1p-900 && bound < 0x1p900; };
  if (tolerance.absolute) {
    const double bound = tolerance.absoluteEps * unit;
    if (difference + Margin * (scale + bound) < bound && usable(bound)) return true;
  }
  if (tolerance.relative) {
    const double bound = tolerance.relativeEps * std::fabs(a);
    if (difference + Margin * (scale + bound) < bound && usable(bound)) return true;
  }
  return false;
}

}  // namespace tokencheck
