// 80-bit extended arithmetic in plain 64-bit integer code, bit for bit what
// the x87 unit gives with a 64-bit significand, rounding to nearest even and
// every exception masked. Values are raw bit patterns.
#pragma once

#include <cstdint>

namespace judgekit::softfloat {

struct Bits80 {
  std::uint64_t significand;   // bit 63 is the explicit integer bit
  std::uint16_t signExponent;  // bit 15 the sign, bits 0..14 the biased exponent
};

Bits80 Multiply(Bits80 a, Bits80 b);
Bits80 Divide(Bits80 a, Bits80 b);
Bits80 Add(Bits80 a, Bits80 b);
Bits80 Subtract(Bits80 a, Bits80 b);
bool Less(Bits80 a, Bits80 b);  // false when unordered
bool LessOrEqual(Bits80 a, Bits80 b);
// Nearest, ties to even; the integer indefinite (INT64_MIN) when out of range.
std::int64_t RoundToInteger(Bits80 a);
Bits80 FromInteger(std::int64_t integer);
// Doubles as their IEEE bit patterns. From one exactly (a signalling NaN
// quieted, as the x87 load does); to one rounded to nearest even, as the
// x87 store does.
Bits80 FromDouble(std::uint64_t bits);
std::uint64_t ToDouble(Bits80 a);

}  // namespace judgekit::softfloat
