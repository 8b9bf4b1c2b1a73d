// Each operation unpacks its operands, settles the special cases (NaN,
// infinity, zero, unsupported encodings), works on the magnitudes with 64
// extra bits below the significand, and ends in the one rounding routine.
#include "softfloat80.h"

#include <bit>

#include "judgekit/real80.h"

namespace judgekit::softfloat {
namespace {

// Set in a quiet NaN, clear in a signalling one.
constexpr std::uint64_t QuietBit = Real80IntegerBit >> 1;

// The x87's "real indefinite", the result of every invalid operation: a
// negative quiet NaN with nothing else in its significand.
constexpr Bits80 DefaultNaN{Real80IntegerBit | QuietBit, Real80SignBit | Real80MaxExponent};

// ---- 64 x 64 -> 128 without a 128-bit type -----------------------------------
struct U128 {
  std::uint64_t high, low;
};

U128 MultiplyWide(std::uint64_t a, std::uint64_t b) {
  std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32, bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
  std::uint64_t ll = aLow * bLow, lh = aLow * bHigh, hl = aHigh * bLow, hh = aHigh * bHigh;
  std::uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
  return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xFFFFFFFFu)};
}

int LeadingZeros(std::uint64_t x) { return std::countl_zero(x); }

// Shifts high:low right by count, folding every bit shifted out into the
// lowest bit (so that a nonzero remainder is never lost).
U128 ShiftRightJam(U128 x, std::uint32_t count) {
  if (count == 0) return x;
  if (count < 64) {
    bool lost = (x.low << (64 - count)) != 0;
    return {x.high >> count, (x.high << (64 - count)) | (x.low >> count) | (lost ? 1u : 0u)};
  }
  if (count == 64) return {0, x.high | (x.low != 0 ? 1u : 0u)};
  if (count < 128) {
    bool lost = x.low != 0 || (x.high << (128 - count)) != 0;
    return {0, (x.high >> (count - 64)) | (lost ? 1u : 0u)};
  }
  return {0, (x.high | x.low) != 0 ? 1u : 0u};
}

// ---- Unpacking -------------------------------------------------------------------
enum class Kind { Zero, Finite, Infinity, NaN, Unsupported };

struct Unpacked {
  Kind kind;
  bool negative;
  std::int32_t exponent;  // biased; for finite values, the significand is normalised
  std::uint64_t significand;
};

Unpacked Unpack(Bits80 a) {
  Unpacked u{Kind::Finite, (a.signExponent & Real80SignBit) != 0, a.signExponent & Real80ExponentMask,
             a.significand};
  if (u.exponent == Real80MaxExponent) {
    if (!(u.significand & Real80IntegerBit)) u.kind = Kind::Unsupported;  // pseudo-infinity, pseudo-NaN
    else u.kind = (u.significand << 1) == 0 ? Kind::Infinity : Kind::NaN;
  } else if (u.exponent == 0) {
    // Subnormals (and pseudo-denormals) carry the exponent of the smallest normals.
    if (u.significand == 0) {
      u.kind = Kind::Zero;
    } else {
      int shift = LeadingZeros(u.significand);
      u.significand <<= shift;
      u.exponent = 1 - shift;
    }
  } else if (!(u.significand & Real80IntegerBit)) {
    u.kind = Kind::Unsupported;  // unnormal
  }
  return u;
}

Bits80 Pack(bool negative, std::int32_t exponent, std::uint64_t significand) {
  return {significand, static_cast<std::uint16_t>((negative ? Real80SignBit : 0) | exponent)};
}

Bits80 Infinity(bool negative) { return Pack(negative, Real80MaxExponent, Real80IntegerBit); }
Bits80 Zero(bool negative) { return Pack(negative, 0, 0); }

// ---- The one rounding routine -----------------------------------------------------
// The value is significand:extra × 2^(exponent - Real80ExponentBias - 63),
// significand normalised (bit 63 set); extra holds the bits below, its top
// bit the half.
Bits80 RoundPack(bool negative, std::int32_t exponent, std::uint64_t significand, std::uint64_t extra) {
  if (exponent <= 0) {
    // Below the normal range: denormalise first, then round once.
    U128 shifted = ShiftRightJam({significand, extra}, static_cast<std::uint32_t>(1 - exponent));
    significand = shifted.high;
    extra = shifted.low;
    exponent = 0;
  }
  bool roundUp = (extra & Real80IntegerBit) && ((extra << 1) != 0 || (significand & 1));
  if (roundUp) {
    if (++significand == 0) {
      significand = Real80IntegerBit;
      ++exponent;
    } else if (exponent == 0 && (significand & Real80IntegerBit)) {
      exponent = 1;  // rounded up into the normal range
    }
  }
  if (exponent >= Real80MaxExponent) return Infinity(negative);
  return Pack(negative, exponent, significand);
}

Bits80 Quiet(Bits80 a) { return {a.significand | QuietBit, a.signExponent}; }

// A NaN operand comes through quieted; of two, a quiet one before a
// signalling one, else the one with the larger significand.
Bits80 PropagateNaN(Bits80 a, Bits80 b, const Unpacked& ua, const Unpacked& ub) {
  bool aNaN = ua.kind == Kind::NaN, bNaN = ub.kind == Kind::NaN;
  if (aNaN && bNaN) {
    bool aQuiet = (a.significand & QuietBit) != 0, bQuiet = (b.significand & QuietBit) != 0;
    if (aQuiet != bQuiet) return aQuiet ? a : b;
    if (a.significand != b.significand) return Quiet(a.significand > b.significand ? a : b);
    // Equal significands: the positive one.
    return Quiet((a.signExponent & Real80SignBit) ? b : a);
  }
  return Quiet(aNaN ? a : b);
}

// True when the result is settled by a NaN or an unsupported operand.
bool SettleNaNs(Bits80 a, Bits80 b, const Unpacked& ua, const Unpacked& ub, Bits80& result) {
  if (ua.kind == Kind::Unsupported || ub.kind == Kind::Unsupported) {
    result = DefaultNaN;
    return true;
  }
  if (ua.kind == Kind::NaN || ub.kind == Kind::NaN) {
    result = PropagateNaN(a, b, ua, ub);
    return true;
  }
  return false;
}

Bits80 AddMagnitudes(Unpacked big, Unpacked small, bool negative) {
  U128 aligned =
      ShiftRightJam({small.significand, 0}, static_cast<std::uint32_t>(big.exponent - small.exponent));
  std::uint64_t sum = big.significand + aligned.high;
  if (sum < big.significand) {  // carried out of bit 63
    U128 shifted = ShiftRightJam({sum, aligned.low}, 1);
    return RoundPack(negative, big.exponent + 1, shifted.high | Real80IntegerBit, shifted.low);
  }
  return RoundPack(negative, big.exponent, sum, aligned.low);
}

// |big| >= |small|.
Bits80 SubtractMagnitudes(Unpacked big, Unpacked small, bool negative) {
  U128 aligned =
      ShiftRightJam({small.significand, 0}, static_cast<std::uint32_t>(big.exponent - small.exponent));
  std::uint64_t low = 0 - aligned.low;
  std::uint64_t high = big.significand - aligned.high - (aligned.low != 0 ? 1 : 0);
  if (high == 0 && low == 0) return Zero(false);  // exact cancellation: +0 when rounding to nearest
  int shift = high == 0 ? 64 + LeadingZeros(low) : LeadingZeros(high);
  if (shift >= 64) {
    high = low << (shift - 64);
    low = 0;
  } else if (shift > 0) {
    high = (high << shift) | (low >> (64 - shift));
    low <<= shift;
  }
  return RoundPack(negative, big.exponent - shift, high, low);
}

bool MagnitudeLess(const Unpacked& a, const Unpacked& b) {
  if (a.exponent != b.exponent) return a.exponent < b.exponent;
  return a.significand < b.significand;
}

Bits80 AddSigned(Bits80 a, Bits80 b, bool negateB) {
  Unpacked ua = Unpack(a), ub = Unpack(b);
  Bits80 result;
  if (SettleNaNs(a, b, ua, ub, result)) return result;
  ub.negative = ub.negative != negateB;
  if (ua.kind == Kind::Infinity || ub.kind == Kind::Infinity) {
    if (ua.kind == Kind::Infinity && ub.kind == Kind::Infinity && ua.negative != ub.negative)
      return DefaultNaN;
    return Infinity(ua.kind == Kind::Infinity ? ua.negative : ub.negative);
  }
  if (ua.kind == Kind::Zero && ub.kind == Kind::Zero) return Zero(ua.negative && ub.negative);
  if (ub.kind == Kind::Zero) return RoundPack(ua.negative, ua.exponent, ua.significand, 0);
  if (ua.kind == Kind::Zero) return RoundPack(ub.negative, ub.exponent, ub.significand, 0);
  if (ua.negative == ub.negative)
    return MagnitudeLess(ua, ub) ? AddMagnitudes(ub, ua, ua.negative) : AddMagnitudes(ua, ub, ua.negative);
  if (MagnitudeLess(ua, ub)) return SubtractMagnitudes(ub, ua, ub.negative);
  return SubtractMagnitudes(ua, ub, ua.negative);
}

// Where a stands against b; a NaN or an unsupported operand is unordered
// against everything, itself included.
enum Order { OrderLess, OrderEqual, OrderGreater, OrderUnordered };

template <typename T>
Order OrderOf(T a, T b) {
  return a < b ? OrderLess : (b < a ? OrderGreater : OrderEqual);
}

Order Compare(Bits80 a, Bits80 b) {
  Unpacked ua = Unpack(a), ub = Unpack(b);
  if (ua.kind == Kind::NaN || ub.kind == Kind::NaN || ua.kind == Kind::Unsupported ||
      ub.kind == Kind::Unsupported)
    return OrderUnordered;
  if (ua.kind == Kind::Zero && ub.kind == Kind::Zero) return OrderEqual;  // +0 and -0 alike
  auto side = [](const Unpacked& u) {                                     // of zero: -1, 0 or 1
    return u.kind == Kind::Zero ? 0 : (u.negative ? -1 : 1);
  };
  int sideA = side(ua), sideB = side(ub);
  if (sideA != sideB) return OrderOf(sideA, sideB);
  bool infA = ua.kind == Kind::Infinity, infB = ub.kind == Kind::Infinity;
  Order magnitude;  // |a| against |b|
  if (infA || infB) magnitude = OrderOf(infA, infB);
  else if (ua.exponent != ub.exponent) magnitude = OrderOf(ua.exponent, ub.exponent);
  else magnitude = OrderOf(ua.significand, ub.significand);
  if (sideA > 0 || magnitude == OrderEqual) return magnitude;
  return magnitude == OrderLess ? OrderGreater : OrderLess;  // both negative: the larger magnitude is less
}

}  // namespace

Bits80 Add(Bits80 a, Bits80 b) { return AddSigned(a, b, false); }
Bits80 Subtract(Bits80 a, Bits80 b) { return AddSigned(a, b, true); }

Bits80 Multiply(Bits80 a, Bits80 b) {
  Unpacked ua = Unpack(a), ub = Unpack(b);
  Bits80 result;
  if (SettleNaNs(a, b, ua, ub, result)) return result;
  bool negative = ua.negative != ub.negative;
  if (ua.kind == Kind::Infinity || ub.kind == Kind::Infinity) {
    if (ua.kind == Kind::Zero || ub.kind == Kind::Zero) return DefaultNaN;
    return Infinity(negative);
  }
  if (ua.kind == Kind::Zero || ub.kind == Kind::Zero) return Zero(negative);
  U128 product = MultiplyWide(ua.significand, ub.significand);
  std::int32_t exponent = ua.exponent + ub.exponent - Real80ExponentBias + 1;
  if (!(product.high & Real80IntegerBit)) {  // product below 2^127: one bit to the left
    product = {(product.high << 1) | (product.low >> 63), product.low << 1};
    --exponent;
  }
  return RoundPack(negative, exponent, product.high, product.low);
}

Bits80 Divide(Bits80 a, Bits80 b) {
  Unpacked ua = Unpack(a), ub = Unpack(b);
  Bits80 result;
  if (SettleNaNs(a, b, ua, ub, result)) return result;
  bool negative = ua.negative != ub.negative;
  if (ua.kind == Kind::Infinity) return ub.kind == Kind::Infinity ? DefaultNaN : Infinity(negative);
  if (ub.kind == Kind::Infinity) return Zero(negative);
  if (ub.kind == Kind::Zero) return ua.kind == Kind::Zero ? DefaultNaN : Infinity(negative);
  if (ua.kind == Kind::Zero) return Zero(negative);

  // Restoring division, one quotient bit at a time: 64 bits, then the half
  // bit, then whether anything remains.
  std::int32_t exponent = ua.exponent - ub.exponent + Real80ExponentBias;
  std::uint64_t divisor = ub.significand, remainder = ua.significand;
  bool carry = false;  // bit 64 of the remainder
  if (remainder < divisor) {
    carry = (remainder & Real80IntegerBit) != 0;
    remainder <<= 1;
    --exponent;
  }
  std::uint64_t quotient = 0;
  for (int i = 0; i < 64; ++i) {
    quotient <<= 1;
    if (carry || remainder >= divisor) {
      remainder -= divisor;
      quotient |= 1;
    }
    carry = (remainder & Real80IntegerBit) != 0;
    remainder <<= 1;
  }
  bool half = carry || remainder >= divisor;
  if (half) remainder -= divisor;  // what is left is below the divisor
  bool rest = remainder != 0;
  std::uint64_t extra = (half ? Real80IntegerBit : 0) | (rest ? 1 : 0);
  return RoundPack(negative, exponent, quotient, extra);
}

bool Less(Bits80 a, Bits80 b) { return Compare(a, b) == OrderLess; }

bool LessOrEqual(Bits80 a, Bits80 b) {
  Order order = Compare(a, b);
  return order == OrderLess || order == OrderEqual;
}

std::int64_t RoundToInteger(Bits80 a) {
  constexpr std::int64_t Indefinite = INT64_MIN;
  Unpacked u = Unpack(a);
  if (u.kind == Kind::Zero) return 0;
  if (u.kind != Kind::Finite) return Indefinite;
  std::int32_t power = u.exponent - Real80ExponentBias;         // the value is 1.xxx × 2^power
  if (power < -1) return 0;                                     // below one half
  if (power >= 63) return Indefinite;                           // -2^63 itself has the same bits
  std::uint32_t drop = static_cast<std::uint32_t>(63 - power);  // 0..64
  std::uint64_t integer = drop == 64 ? 0 : u.significand >> drop;
  std::uint64_t fraction = drop == 64 ? u.significand : (drop == 0 ? 0 : u.significand << (64 - drop));
  if ((fraction & Real80IntegerBit) && ((fraction << 1) != 0 || (integer & 1))) ++integer;
  if (integer > static_cast<std::uint64_t>(INT64_MAX)) return Indefinite;
  return u.negative ? -static_cast<std::int64_t>(integer) : static_cast<std::int64_t>(integer);
}

Bits80 FromInteger(std::int64_t integer) {
  if (integer == 0) return Zero(false);
  bool negative = integer < 0;
  std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(integer) : static_cast<std::uint64_t>(integer);
  int shift = LeadingZeros(magnitude);
  return Pack(negative, Real80ExponentBias + 63 - shift, magnitude << shift);
}

// Every double has a Real80 of the same value: the significand widens, the
// exponent is rebiased, a subnormal is normalised.
Bits80 FromDouble(std::uint64_t bits) {
  bool negative = (bits >> 63) != 0;
  std::int32_t exponent = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
  std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFULL;
  if (exponent == 0x7FF) {
    if (fraction == 0) return Pack(negative, Real80MaxExponent, Real80IntegerBit);
    return Pack(negative, Real80MaxExponent, Real80IntegerBit | QuietBit | (fraction << 11));
  }
  if (exponent == 0) {
    if (fraction == 0) return Zero(negative);
    int shift = LeadingZeros(fraction);
    // fraction * 2^-1074, with its top bit moved to bit 63.
    return Pack(negative, Real80ExponentBias + 63 - 1074 - shift, fraction << shift);
  }
  return Pack(negative, exponent - 1023 + Real80ExponentBias, Real80IntegerBit | (fraction << 11));
}

std::uint64_t ToDouble(Bits80 a) {
  constexpr std::uint64_t DoubleSign = 0x8000000000000000ULL;
  constexpr std::uint64_t DoubleInfinity = 0x7FF0000000000000ULL;
  Unpacked u = Unpack(a);
  std::uint64_t sign = u.negative ? DoubleSign : 0;
  switch (u.kind) {
    case Kind::Zero: return sign;
    case Kind::Infinity: return sign | DoubleInfinity;
    // The payload's top bits; a signalling NaN comes out quiet.
    case Kind::NaN:
      return sign | DoubleInfinity | 0x8000000000000ULL | ((u.significand >> 11) & 0xFFFFFFFFFFFFFULL);
    case Kind::Unsupported: return 0xFFF8000000000000ULL;  // the invalid operation's default NaN
    case Kind::Finite: break;
  }
  // The double exponent of the integer bit; 53 bits kept for a normal result,
  // fewer for a subnormal one.
  std::int32_t exponent = u.exponent - Real80ExponentBias + 1023;
  if (exponent >= 2047) return sign | DoubleInfinity;
  std::uint32_t shift = 11;
  if (exponent < 1) {
    if (1 - exponent > 64) return sign;  // below half the smallest subnormal
    shift += static_cast<std::uint32_t>(1 - exponent);
    exponent = 1;
  }
  // rest: the bits shifted out, scaled so that half a unit is Real80IntegerBit.
  std::uint64_t kept = 0, rest = u.significand;
  if (shift < 64) {
    kept = u.significand >> shift;
    rest = u.significand << (64 - shift);
  } else if (shift > 64) {
    rest = (u.significand >> (shift - 64)) | 1;  // below half, and not nothing
  }
  if (rest > Real80IntegerBit || (rest == Real80IntegerBit && (kept & 1))) ++kept;
  // kept holds the integer bit (2^52) for a normal result, so adding it
  // lands on the right exponent field, and a carry of the rounding moves the
  // exponent on: to the smallest normal, or to infinity.
  return sign | ((static_cast<std::uint64_t>(exponent - 1) << 52) + kept);
}

}  // namespace judgekit::softfloat
