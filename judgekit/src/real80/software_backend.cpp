// Real80 in integer code, for machines without the x87 unit (and, forced, on
// x86 to test it): the same bits as the x87 unit in the checkers' mode.
#include <cstring>

#include "judgekit/real80.h"
#include "softfloat80.h"

namespace judgekit {
namespace {

// Both fields cross unchanged in each direction, so NaN payloads, the sign of zero and unsupported
// encodings survive the trip.
softfloat::Bits80 In(Real80 value) { return {value.significand, value.signExponent}; }
Real80 Out(softfloat::Bits80 bits) { return {bits.significand, bits.signExponent}; }

}  // namespace

// The mask keeps an oversized exponent out of the sign bit: 0x8001 becomes 1. The significand is
// taken as given, explicit integer bit included, so 1.0 needs 0x8000000000000000 with exponent
// 16383.
Real80 Real80FromBits(Real80Bits bits) {
  return {bits.significand, static_cast<std::uint16_t>((bits.negative ? Real80SignBit : 0u) |
                                                       (bits.biasedExponent & Real80ExponentMask))};
}

Real80Bits BitsOf(Real80 value) {
  return {(value.signExponent & Real80SignBit) != 0,
          static_cast<std::uint16_t>(value.signExponent & Real80ExponentMask), value.significand};
}

Real80 Real80FromInteger(std::int64_t integer) { return Out(softfloat::FromInteger(integer)); }

Real80 Real80FromDouble(double value) {
  std::uint64_t bits;
  // Copying the bytes reads the pattern without breaking the aliasing rules.
  std::memcpy(&bits, &value, sizeof bits);
  return Out(softfloat::FromDouble(bits));
}

double DoubleFromReal80(Real80 value) {
  std::uint64_t bits = softfloat::ToDouble(In(value));
  double result;
  std::memcpy(&result, &bits, sizeof result);
  return result;
}

Real80 Multiply(Real80 a, Real80 b) { return Out(softfloat::Multiply(In(a), In(b))); }
Real80 Divide(Real80 a, Real80 b) { return Out(softfloat::Divide(In(a), In(b))); }
Real80 Add(Real80 a, Real80 b) { return Out(softfloat::Add(In(a), In(b))); }
Real80 Subtract(Real80 a, Real80 b) { return Out(softfloat::Subtract(In(a), In(b))); }
// Flipping the bit turns +0 into -0, where subtracting from +0 would give +0.
Real80 Negate(Real80 a) {
  return {a.significand, static_cast<std::uint16_t>(a.signExponent ^ Real80SignBit)};
}
Real80 Abs(Real80 a) {
  return {a.significand, static_cast<std::uint16_t>(a.signExponent & Real80ExponentMask)};
}
bool Less(Real80 a, Real80 b) { return softfloat::Less(In(a), In(b)); }
// Not the same as !Less(b, a): with a NaN operand this is false, that true.
bool LessOrEqual(Real80 a, Real80 b) { return softfloat::LessOrEqual(In(a), In(b)); }
// Ties go to even: 2.5 gives 2, 3.5 gives 4. NaN and infinities give INT64_MIN.
std::int64_t RoundToInteger(Real80 value) { return softfloat::RoundToInteger(In(value)); }

// The mode is built into the arithmetic.
void SetRealMode() {}

}  // namespace judgekit
