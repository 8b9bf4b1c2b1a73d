// Real80 on the x87 unit: long double with GCC and Clang on x86 and x86-64.
#include <cstring>

#include "judgekit/real80.h"
#include "real80/x87_format.h"

#if !JUDGEKIT_X87_LONG_DOUBLE
#error \
    "judgekit: this Real80 backend needs long double in the x87 80-bit extended format (GCC or Clang on x86 or x86-64)"
#endif

namespace judgekit {

Real80 Real80FromBits(Real80Bits bits) {
  // Little-endian layout: significand in bytes 0..7, sign and exponent in 8..9.
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &bits.significand, 8);
  std::uint16_t top = static_cast<std::uint16_t>((bits.negative ? Real80SignBit : 0u) |
                                                 (bits.biasedExponent & Real80ExponentMask));
  std::memcpy(bytes + 8, &top, 2);
  Real80 value;
  std::memcpy(&value.value, bytes, sizeof bytes);
  return value;
}

Real80Bits BitsOf(Real80 value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value.value, sizeof bytes);
  Real80Bits bits;
  std::memcpy(&bits.significand, bytes, 8);
  std::uint16_t top;
  std::memcpy(&top, bytes + 8, 2);
  bits.negative = (top & Real80SignBit) != 0;
  bits.biasedExponent = static_cast<std::uint16_t>(top & Real80ExponentMask);
  return bits;
}

Real80 Real80FromInteger(std::int64_t integer) { return {static_cast<long double>(integer)}; }
// fld is exact; fstp to a double rounds by the control word, to nearest even.
Real80 Real80FromDouble(double value) { return {static_cast<long double>(value)}; }
double DoubleFromReal80(Real80 value) { return static_cast<double>(value.value); }

Real80 Multiply(Real80 a, Real80 b) { return {a.value * b.value}; }
Real80 Divide(Real80 a, Real80 b) { return {a.value / b.value}; }
Real80 Add(Real80 a, Real80 b) { return {a.value + b.value}; }
Real80 Subtract(Real80 a, Real80 b) { return {a.value - b.value}; }
Real80 Negate(Real80 a) { return {-a.value}; }
Real80 Abs(Real80 a) { return {__builtin_fabsl(a.value)}; }
bool Less(Real80 a, Real80 b) { return __builtin_isless(a.value, b.value); }
bool LessOrEqual(Real80 a, Real80 b) { return __builtin_islessequal(a.value, b.value); }

std::int64_t RoundToInteger(Real80 value) {
  // fistp rounds by the control word, which SetRealMode fixed to nearest-even.
  std::int64_t integer;
  __asm__("fistpll %0" : "=m"(integer) : "t"(value.value) : "st");
  return integer;
}

void SetRealMode() {
  // Control word 0x037F: precision control 11 (64-bit significand), rounding
  // control 00 (nearest, ties to even), all six exception masks set.
  const std::uint16_t controlWord = 0x037F;
  __asm__ volatile("fldcw %0" : : "m"(controlWord));
}

}  // namespace judgekit
