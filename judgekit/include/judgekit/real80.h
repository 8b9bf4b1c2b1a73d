// Real80: the x87 80-bit extended format (sign, 15-bit exponent biased by
// 16383, 64-bit significand with an explicit integer bit), with the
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

struct Real80Bits {
  bool negative;
  std::uint16_t biasedExponent;  // 0..32767
  std::uint64_t significand;     // bit 63 is the explicit integer bit
  // Spelled out: the public headers also compile as C++17.
  bool operator==(const Real80Bits& other) const {
    return negative == other.negative && biasedExponent == other.biasedExponent &&
           significand == other.significand;
  }
};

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
