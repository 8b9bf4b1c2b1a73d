// The integer Real80 arithmetic against the x87 unit, operation by operation,
// on operands weighted toward every boundary the rounding has.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>

#include "judgekit/real80.h"
#include "real80/softfloat80.h"

namespace judgekit::softfloat {
namespace {

// The exponent above this one is reserved for infinities and NaNs.
constexpr int LargestFinite = Real80MaxExponent - 1;  // biased exponent

// The value takes up ten bytes, the significand first and then sign and exponent; the rest of a
// long double is padding, zeroed here. Copying bytes also lets through patterns that no arithmetic
// would produce, such as unnormals.
long double Native(Bits80 bits) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &bits.significand, 8);
  std::memcpy(bytes + 8, &bits.signExponent, 2);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// Takes just the ten bytes that carry the value. The padding after them is unspecified, so
// comparing two long doubles byte for byte could fail on equal values.
Bits80 FromNative(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof bytes);
  Bits80 bits;
  std::memcpy(&bits.significand, bytes, 8);
  std::memcpy(&bits.signExponent, bytes + 8, 2);
  return bits;
}

// A NaN matches only the same NaN with the same sign, and +0 does not match -0, which makes the
// tests cover the choice of NaN and the sign of zero.
bool Same(Bits80 a, Bits80 b) { return a.significand == b.significand && a.signExponent == b.signExponent; }

std::string Hex(Bits80 bits) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016llX", bits.signExponent,
                static_cast<unsigned long long>(bits.significand));
  return text;
}

// The exponent is the biased field and is merged in unchecked, so it must lie in 0 to 0x7FFF or it
// would spill into the sign. The integer bit is not added; the caller supplies it in the
// significand.
Bits80 Make(bool negative, int exponent, std::uint64_t significand) {
  return {significand, static_cast<std::uint16_t>((negative ? Real80SignBit : 0) | exponent)};
}

// A seeded source of operands. Its methods draw from one generator, so the same seed and the same
// order of calls repeat the same operands, and an added draw changes those that follow.
class Operands {
 public:
  explicit Operands(std::uint64_t seed) : random_(seed) {}

  std::uint64_t Bits() { return random_(); }
  // Gives 0 to n - 1, and n must be positive because it is the divisor.
  int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
  bool Coin() { return random_() & 1; }

  // A significand of the shapes rounding cares about.
  std::uint64_t Significand() {
    // Each case leaves the integer bit set, which callers rely on for normal numbers. Shift counts
    // stay at 63 or less, as a shift by 64 would be undefined.
    switch (Below(8)) {
      case 0: return Real80IntegerBit;
      case 1: return ~0ULL;
      case 2: return Real80IntegerBit | 1;
      case 3:
        // The low 32 bits are cleared, and the product of two significands with 32 significant
        // bits fits in 64, so it is exact.
        return Real80IntegerBit | (Bits() >> 1 & ~0xFFFFFFFFULL);  // few bits: exact or halfway products
      case 4: return ~0ULL << Below(64);
      case 5: return Real80IntegerBit | (Bits() >> Below(64));
      default: return Real80IntegerBit | Bits();
    }
  }

  Bits80 Any() {
    bool negative = Coin();
    // Nine draws in twenty reach the default, with exponents within about 70 of that of 1, where
    // operands overlap or just miss each other. The rest go to special values, subnormals, the
    // range ends and the full exponent range.
    switch (Below(20)) {
      case 0: return Make(negative, 0, 0);
      case 1: return Make(negative, Real80MaxExponent, Real80IntegerBit);
      case 2:
        // The final | 1 keeps the fraction nonzero, or this could be an infinity. The shift by 3
        // keeps random bits out of bit 62, so the coin alone picks a quiet or a signalling NaN.
        return Make(negative, Real80MaxExponent,
                    Real80IntegerBit | (Coin() ? 0x4000000000000000ULL : 0) | (Bits() >> 3 | 1));
      case 3:
      // Removing the integer bit keeps it a subnormal. If nothing else was set, or the shift drops
      // it all, the result is a zero.
      case 4: return Make(negative, 0, (Significand() & ~Real80IntegerBit) >> Below(63));  // subnormal
      case 5:
      case 6: return Make(negative, LargestFinite - Below(70), Significand());  // near overflow
      case 7:
      case 8: return Make(negative, 1 + Below(70), Significand());  // near underflow
      case 9:
      case 10: return Make(negative, 1 + Below(LargestFinite), Significand());
      default: return Make(negative, Real80ExponentBias - 70 + Below(140), Significand());
    }
  }

  // A second operand related to the first, for cancellation, ties and range ends.
  Bits80 Partner(Bits80 a, char operation) {
    int exponent = a.signExponent & Real80ExponentMask;
    bool negative = Coin();
    // Zeros, subnormals, infinities and NaNs have no useful neighbour to aim at, so they get an
    // unrelated partner. So does one in three of the others, to keep the pairs varied.
    if (exponent == 0 || exponent == Real80MaxExponent || Below(3) == 0) return Any();
    switch (operation) {
      case '+':
        switch (Below(5)) {
          case 0:  // exact cancellation
            return {a.significand, static_cast<std::uint16_t>(a.signExponent ^ Real80SignBit)};
          // Equal exponents with one differing bit cancel almost completely when the signs differ.
          // Flipping bit 63 gives an unnormal operand.
          case 1: return Make(negative, exponent, a.significand ^ (1ULL << Below(64)));
          // The last bit of a weighs 2^-63 of its leading bit, so a power of two 64 exponents
          // lower is exactly half of it, a tie. The max stops the exponent field from going
          // negative.
          case 2: return Make(negative, std::max(0, exponent - 64), Real80IntegerBit);  // half an ulp
          // Distances of 0 to 66 run from full overlap to a partner lying wholly below the last
          // bit of a, where it can only affect the rounding.
          case 3: return Make(negative, std::max(0, exponent - Below(67)), Significand());
          default: return Make(negative, exponent, Significand());
        }
      case '*': {
        int target = Coin() ? LargestFinite : 1;  // the product's exponent lands near a range end
        // A product's biased exponent is about exponent + other - bias; solving for other gives
        // this line, and the last term spreads it by -2 to 2. For exponent 0x3FFF and target
        // 0x7FFE, other is 0x7FFC to 0x8000, and the values above LargestFinite fall back to Any.
        int other = target - exponent + Real80ExponentBias + Below(5) - 2;
        if (other < 1 || other > LargestFinite) return Any();
        return Make(negative, other, Significand());
      }
      default: {  // '/'
        int target = Coin() ? LargestFinite : 1;
        // For a quotient the biased exponent is about exponent - other + bias. If the caller swaps
        // the operands, the quotient lands near the opposite end of the range, which is still a
        // boundary.
        int other = exponent - target + Real80ExponentBias + Below(5) - 2;
        if (other < 1 || other > LargestFinite) return Any();
        return Make(negative, other, Significand());
      }
    }
  }

 private:
  std::mt19937_64 random_;
};

constexpr int Pairs = 1000000;

// Runs both implementations on the same pairs and compares bits. It stops after ten failures, so a
// broken operation doesn't print a million lines.
void CheckOperation(char operation, Bits80 (*soft)(Bits80, Bits80),
                    long double (*native)(long double, long double)) {
  // The operation's character is part of the seed, so each operation gets its own sequence, the
  // same on each run.
  Operands operands(0x5EED0000 + operation);
  int failures = 0;
  for (int i = 0; i < Pairs && failures < 10; ++i) {
    Bits80 a = operands.Any();
    // Subtraction reuses the partners for addition; their signs are random or flipped, so both
    // cancelling and growing pairs occur.
    Bits80 b = operands.Partner(a, operation == '-' ? '+' : operation);
    // Puts the related operand first half the time, so that the smaller one, or the NaN, is seen
    // on either side.
    if (operands.Coin()) std::swap(a, b);
    Bits80 expected = FromNative(native(Native(a), Native(b)));
    Bits80 got = soft(a, b);
    if (!Same(got, expected)) {
      ++failures;
      ADD_FAILURE() << Hex(a) << " " << operation << " " << Hex(b) << ": x87 " << Hex(expected)
                    << ", integer " << Hex(got);
    }
  }
}

TEST(SoftFloatDifferential, Add) {
  CheckOperation('+', Add, [](long double a, long double b) { return a + b; });
}
TEST(SoftFloatDifferential, Subtract) {
  CheckOperation('-', Subtract, [](long double a, long double b) { return a - b; });
}
TEST(SoftFloatDifferential, Multiply) {
  CheckOperation('*', Multiply, [](long double a, long double b) { return a * b; });
}
TEST(SoftFloatDifferential, Divide) {
  CheckOperation('/', Divide, [](long double a, long double b) { return a / b; });
}

TEST(SoftFloatDifferential, Comparisons) {
  Operands operands(99);
  for (int i = 0; i < Pairs; ++i) {
    Bits80 a = operands.Any();
    // Independent operands are rarely equal, and equality is where Less and LessOrEqual differ, so
    // a quarter of the pairs are made identical.
    Bits80 b = operands.Below(4) == 0 ? a : operands.Partner(a, '+');
    // The built-ins return false if either operand is a NaN, and the integer versions must do the
    // same.
    ASSERT_EQ(Less(a, b), __builtin_isless(Native(a), Native(b))) << Hex(a) << " < " << Hex(b);
    ASSERT_EQ(LessOrEqual(a, b), __builtin_islessequal(Native(a), Native(b))) << Hex(a) << " <= " << Hex(b);
  }
}

// The instruction rounds by the unit's current rounding mode and pops the register stack, which is
// why "st" is listed as clobbered. NaNs and values outside the 64-bit range store INT64_MIN.
std::int64_t NativeRound(long double value) {
  std::int64_t integer;
  __asm__("fistpll %0" : "=m"(integer) : "t"(value) : "st");
  return integer;
}

TEST(SoftFloatDifferential, RoundToInteger) {
  Operands operands(7);
  for (int i = 0; i < Pairs; ++i) {
    Bits80 a;
    switch (operands.Below(4)) {
      case 0: {                              // near a tie: k + 1/2, one unit either side
        int power = operands.Below(64) - 1;  // |a| around 2^power
        std::uint64_t significand = Real80IntegerBit | (operands.Bits() >> 1);
        int drop = 63 - power;
        // drop is the number of fraction bits. They are cleared and the highest is set, which
        // makes the fraction exactly one half: with power 1, drop is 62 and the value is 2.5 or
        // 3.5. At power -1 drop is 64, too large for a shift, so the value stays random between
        // 1/2 and 1.
        if (drop > 0 && drop < 64) significand = (significand & (~0ULL << drop)) | (1ULL << (drop - 1));
        // Adds -1, 0 or 1 in unsigned arithmetic. A carry or borrow can clear the integer bit, so
        // the next line sets it again.
        significand += static_cast<std::uint64_t>(operands.Below(3)) - 1;
        a = Make(operands.Coin(), Real80ExponentBias + power, significand | Real80IntegerBit);
        break;
      }
      case 1:  // near 2^63
        // Exponents 62 to 64 straddle 2^63, the first magnitude that no longer fits as a positive
        // result.
        a = Make(operands.Coin(), Real80ExponentBias + 62 + operands.Below(3), operands.Significand());
        break;
      default: a = operands.Any();
    }
    ASSERT_EQ(RoundToInteger(a), NativeRound(Native(a))) << Hex(a);
  }
}

TEST(SoftFloatDifferential, FromInteger) {
  Operands operands(3);
  for (int i = 0; i < Pairs; ++i) {
    // The varying shift gives integers of every length from 1 to 64 bits; unshifted random bits
    // would nearly all be huge.
    std::int64_t integer = static_cast<std::int64_t>(operands.Bits() >> operands.Below(64));
    if (operands.Coin()) integer = -integer;
    ASSERT_TRUE(Same(FromInteger(integer), FromNative(static_cast<long double>(integer)))) << integer;
  }
  // Tested by itself because its magnitude, 2^63, has no positive 64-bit counterpart, so negating
  // it first would overflow.
  ASSERT_TRUE(Same(FromInteger(INT64_MIN), FromNative(static_cast<long double>(INT64_MIN))));
}

// Doubles through the x87 load and store: every class of operand, the
// subnormal range of doubles and the ties of their rounding among them.
TEST(SoftFloatDifferential, Doubles) {
  Operands operands(53);
  for (int i = 0; i < Pairs; ++i) {
    Bits80 a = operands.Any();
    if (operands.Below(3) == 0) {  // near the double range's ends and its rounding ties
      // The low branch runs from 2^-1022 down to 2^-1087, past 2^-1075, below which everything
      // rounds to zero.
      int exponent = operands.Coin() ? 0x3FFF + 1023 - operands.Below(3) : 0x3FFF - 1022 - operands.Below(66);
      std::uint64_t significand = operands.Significand();
      // Makes the 11 bits lost in narrowing exactly one half, a tie for results that are normal
      // doubles.
      if (operands.Coin()) significand = (significand & ~0x7FFULL) | 0x400;
      a = Make(operands.Coin(), exponent, significand);
    }
    // volatile keeps the compiler from working out the conversion itself, so it happens at run
    // time.
    volatile long double wide = Native(a);
    double narrowed = static_cast<double>(wide);
    std::uint64_t expected;
    std::memcpy(&expected, &narrowed, sizeof expected);
    ASSERT_EQ(ToDouble(a), expected) << Hex(a);

    std::uint64_t bits = operands.Bits();
    // The mask either keeps all the bits or clears the exponent field. About a quarter of the
    // patterns thus become subnormal doubles or zero, which plain random bits give about once in
    // 2048.
    if (operands.Coin())
      bits &= 0x800FFFFFFFFFFFFFULL | (static_cast<std::uint64_t>(operands.Coin() ? 0x7FF : 0) << 52);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    volatile double narrow = value;
    ASSERT_TRUE(Same(FromDouble(bits), FromNative(static_cast<long double>(narrow)))) << std::hex << bits;
  }
}

// Named boundary cases, each against the x87 unit as well.
TEST(SoftFloatDifferential, NamedCases) {
  const Bits80 one = Make(false, Real80ExponentBias, Real80IntegerBit),
               largest = Make(false, LargestFinite, ~0ULL);
  const Bits80 smallestNormal = Make(false, 1, Real80IntegerBit), smallestSubnormal = Make(false, 0, 1);
  const Bits80 inf = Make(false, Real80MaxExponent, Real80IntegerBit);
  // Bit 62 separates the two NaNs: set here for quiet, clear in the next for signalling, whose low
  // bits keep it from being an infinity.
  const Bits80 quiet = Make(false, Real80MaxExponent, 0xC000000000000001ULL);
  const Bits80 signalling = Make(true, Real80MaxExponent, 0x8000000000000005ULL);
  // A nonzero exponent without the integer bit is an encoding the x87 unit rejects as invalid. The
  // pseudo-denormal below is the reverse, exponent 0 with the integer bit set, and is accepted as
  // a number.
  const Bits80 unnormal = Make(false, Real80ExponentBias, 0x4000000000000000ULL);
  const Bits80 pseudoDenormal = Make(false, 0, Real80IntegerBit | 3);
  struct Row {
    const char* name;
    char operation;
    Bits80 a, b;
  };
  // Exponent 0x4000 is that of 2, so with 0xC000000000000000 it makes 3. In the rows with equal
  // NaN significands the sign alone shows which operand was chosen, so both orders appear.
  const Row rows[] = {
      {"1 + half an ulp (tie, to even)", '+', one, Make(false, Real80ExponentBias - 64, Real80IntegerBit)},
      {"1 + three quarters of an ulp", '+', one, Make(false, Real80ExponentBias - 64, 0xC000000000000000ULL)},
      {"exact cancellation gives +0", '-', one, one},
      {"-0 + -0", '+', Make(true, 0, 0), Make(true, 0, 0)},
      {"-0 - +0", '-', Make(true, 0, 0), Make(false, 0, 0)},
      {"largest + largest overflows", '+', largest, largest},
      {"largest * 2", '*', largest, Make(false, 0x4000, Real80IntegerBit)},
      {"smallest normal / 2", '/', smallestNormal, Make(false, 0x4000, Real80IntegerBit)},
      {"smallest subnormal / 2 (tie to zero)", '/', smallestSubnormal, Make(false, 0x4000, Real80IntegerBit)},
      {"smallest subnormal * 1.5", '*', smallestSubnormal,
       Make(false, Real80ExponentBias, 0xC000000000000000ULL)},
      {"subnormal + subnormal into the normal range", '+', Make(false, 0, ~0ULL >> 1), Make(false, 0, 1)},
      {"inf - inf", '-', inf, inf},
      {"0 * inf", '*', Make(false, 0, 0), inf},
      {"0 / 0", '/', Make(false, 0, 0), Make(true, 0, 0)},
      {"inf / inf", '/', inf, inf},
      {"1 / 0", '/', one, Make(true, 0, 0)},
      {"1 / 3", '/', one, Make(false, 0x4000, 0xC000000000000000ULL)},
      {"quiet NaN + 1", '+', quiet, one},
      {"signalling NaN * 1", '*', signalling, one},
      {"quiet and signalling NaN", '+', signalling, quiet},
      {"two NaNs, equal significands", '+', Make(true, Real80MaxExponent, 0xC000000000000007ULL),
       Make(false, Real80MaxExponent, 0xC000000000000007ULL)},
      {"two NaNs, equal significands, other order", '*',
       Make(false, Real80MaxExponent, 0xC000000000000007ULL),
       Make(true, Real80MaxExponent, 0xC000000000000007ULL)},
      {"two signalling NaNs, equal significands", '/', Make(true, Real80MaxExponent, 0x8000000000000007ULL),
       Make(false, Real80MaxExponent, 0x8000000000000007ULL)},
      {"unnormal operand", '*', unnormal, one},
      {"pseudo-denormal operand", '+', pseudoDenormal, smallestSubnormal},
  };
  for (const Row& row : rows) {
    Bits80 got, expected;
    long double a = Native(row.a), b = Native(row.b);
    switch (row.operation) {
      case '+':
        got = Add(row.a, row.b);
        expected = FromNative(a + b);
        break;
      case '-':
        got = Subtract(row.a, row.b);
        expected = FromNative(a - b);
        break;
      case '*':
        got = Multiply(row.a, row.b);
        expected = FromNative(a * b);
        break;
      default:
        got = Divide(row.a, row.b);
        expected = FromNative(a / b);
        break;
    }
    EXPECT_TRUE(Same(got, expected)) << row.name << ": x87 " << Hex(expected) << ", integer " << Hex(got);
  }
  // In order these are 2^63, which doesn't fit, -2^63, which just does, then 0.5 and -2.5, which
  // are ties, and finally operands that have no integer value.
  for (Bits80 value : {Make(false, Real80ExponentBias + 63, Real80IntegerBit),
                       Make(true, Real80ExponentBias + 63, Real80IntegerBit),
                       Make(false, Real80ExponentBias - 1, Real80IntegerBit),
                       Make(true, Real80ExponentBias + 1, 0xA000000000000000ULL), inf, quiet, unnormal})
    EXPECT_EQ(RoundToInteger(value), NativeRound(Native(value))) << Hex(value);
}

}  // namespace
}  // namespace judgekit::softfloat
