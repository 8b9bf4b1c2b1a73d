// Real80: the x87 80-bit extended format (sign, 15-bit biased exponent,
// 64-bit significand with an explicit integer bit), with the
// arithmetic every real number in the checkers goes through: rounded to 64
// significant bits, to nearest with ties to even, never trapping.
#pragma once

#include <cstdint>

namespace judgekit {

// The value is held by the backend; code outside real80 sees only the
// operations below and the bits. The build picks the backend: the x87 unit
// where long double is its format, else integer code with the same results.
#if JUDGEKIT_REAL80_SOFTWARE
struct Real80 {
  std::uint64_t significand;
  std::uint16_t signExponent;
};
#else
struct Real80 {
  long double value;
};
#endif

// The encoding's fields. The sign and the biased exponent share a 16-bit
// word: the sign in bit 15, the exponent in bits 0..14.
inline constexpr std::uint16_t Real80SignBit = 0x8000;
inline constexpr std::uint16_t Real80ExponentMask = 0x7FFF;
// Biased exponent 0 holds zeros and subnormals; the largest, all ones,
// infinities and NaNs. A normal value is significand × 2^(biased exponent
// − Real80ExponentBias − 63).
inline constexpr std::uint16_t Real80MaxExponent = Real80ExponentMask;
inline constexpr std::int32_t Real80ExponentBias = 16383;
// Bit 63 of the significand, explicit: set in normal numbers, infinities
// and NaNs, clear in zeros and subnormals. Set with exponent 0 (a
// pseudo-denormal), the value is read as a subnormal; clear with any other
// exponent (an unnormal, pseudo-infinity or pseudo-NaN), it is an invalid
// operand, which every operation turns into NaN and FormatReal prints as NAN.
inline constexpr std::uint64_t Real80IntegerBit = 0x8000000000000000ULL;

struct Real80Bits {
  bool negative;
  std::uint16_t biasedExponent;  // 0..Real80MaxExponent
  std::uint64_t significand;     // Real80IntegerBit is the explicit integer bit
  // Spelled out: the public headers also compile as C++17.
  bool operator==(const Real80Bits& other) const {
    return negative == other.negative && biasedExponent == other.biasedExponent &&
           significand == other.significand;
  }
};

constexpr Real80Bits Real80ZeroBits(bool negative) { return {negative, 0, 0}; }
constexpr Real80Bits Real80InfinityBits(bool negative) {
  return {negative, Real80MaxExponent, Real80IntegerBit};
}

Real80 Real80FromBits(Real80Bits bits);
Real80Bits BitsOf(Real80 value);
Real80 Real80FromInteger(std::int64_t integer);  // exact
// Exact: every double is a Real80.
Real80 Real80FromDouble(double value);
// Rounded to nearest, ties to even: an infinity beyond double's range, a
// subnormal or zero below it; a NaN stays a NaN of the same sign.
double DoubleFromReal80(Real80 value);

Real80 Multiply(Real80 a, Real80 b);
Real80 Divide(Real80 a, Real80 b);
Real80 Add(Real80 a, Real80 b);
Real80 Subtract(Real80 a, Real80 b);
Real80 Negate(Real80 a);
Real80 Abs(Real80 a);
// Ordered comparisons: false whenever either side is not a number.
bool Less(Real80 a, Real80 b);
bool LessOrEqual(Real80 a, Real80 b);
// Nearest integer, ties to even. Only for values that fit in 63 bits.
std::int64_t RoundToInteger(Real80 value);

// Fixes the arithmetic's mode for the whole process: 64-bit significand,
// round to nearest with ties to even, every exception masked. Called once
// at start, before anything computes.
void SetRealMode();

}  // namespace judgekit
