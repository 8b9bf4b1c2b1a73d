/*
 * Checks Real80 arithmetic, comparison, rounding to integers and the tables of powers of ten.
 * Operands are built from bit fields or integers, and most results are turned back into bits, so
 * that an error in the last place or in the sign of a zero shows. NaN results are only classified,
 * and comparisons are checked by their truth value. The tests share constants but no changing
 * state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "exact_powers.h"
#include "judgekit/real80.h"
#include "judgekit/real_reading.h"
#include "real80_printer.h"
#include "reals/ten_powers.h"

namespace judgekit {

namespace {

// The exponent is the biased one and the significand carries its integer bit explicitly, so a
// normal value is significand * 2^(exponent - bias - 63).
Real80 R(bool negative, std::uint16_t exponent, std::uint64_t significand) {
  return Real80FromBits({negative, exponent, significand});
}
Real80 I(std::int64_t integer) { return Real80FromInteger(integer); }

const Real80 PlusInfinity = Real80FromBits(Real80InfinityBits(false));
const Real80 MinusInfinity = Real80FromBits(Real80InfinityBits(true));
// The top exponent is kept for infinities and NaNs, so the largest finite value sits one below it
// with all 64 significand bits set.
const Real80 Largest = R(false, Real80MaxExponent - 1, ~0ULL);
const Real80 SmallestNormal = R(false, 1, Real80IntegerBit);

// Infinity has the same exponent, with just the integer bit set; any other significand there
// counts as NaN.
bool IsNaN(Real80 value) {
  Real80Bits bits = BitsOf(value);
  return bits.biasedExponent == Real80MaxExponent && bits.significand != Real80IntegerBit;
}

TEST(Real80, BitsRoundTrip) {
  for (Real80Bits bits : {Real80ZeroBits(false), Real80ZeroBits(true), Real80Bits{false, 0, 1},
                          Real80Bits{true, Real80ExponentBias, Real80IntegerBit},
                          Real80Bits{false, Real80MaxExponent - 1, ~0ULL}, Real80InfinityBits(true),
                          Real80Bits{false, Real80MaxExponent, 0xC000000000000000ULL}})
    EXPECT_EQ(BitsOf(Real80FromBits(bits)), bits);
  EXPECT_EQ(BitsOf(I(1)), (Real80Bits{false, Real80ExponentBias, Real80IntegerBit}));
  // 10 is 1.25 * 2^3: the exponent is the bias 0x3FFF plus 3, and 0xA0... is 1.25 with the integer
  // bit on top.
  EXPECT_EQ(BitsOf(I(-10)), (Real80Bits{true, 0x4002, 0xA000000000000000ULL}));
}

TEST(Real80, PowerTablesHoldTheNearestValues) {
  for (int i = 0; i < 32; ++i) EXPECT_EQ(BitsOf(TenPowers1[i]), testing::NearestPowerOfTen(i)) << "10^" << i;
  // The coarser tables are checked from index 1. With steps of 1, 32 and 512, an exponent such as
  // 1000 splits into 8 + 15 * 32 + 1 * 512.
  for (int k = 1; k < 16; ++k)
    EXPECT_EQ(BitsOf(TenPowers32[k]), testing::NearestPowerOfTen(32 * k)) << "10^" << 32 * k;
  for (int k = 1; k < 10; ++k)
    EXPECT_EQ(BitsOf(TenPowers512[k]), testing::NearestPowerOfTen(512 * k)) << "10^" << 512 * k;
  // 10^27 is the last exact power (its 64-bit significand holds 5^27 whole); 10^28 is rounded.
  EXPECT_EQ(BitsOf(TenPowers1[27]), (Real80Bits{false, 0x4058, 0xCECB8F27F4200F3AULL}));
  // Written-out bits do not depend on NearestPowerOfTen, so an error shared by the table and that
  // reference would still show.
  EXPECT_EQ(BitsOf(TenPowers1[28]), (Real80Bits{false, 0x405C, 0x813F3978F8940984ULL}));
  EXPECT_EQ(BitsOf(TenPowers512[9]), (Real80Bits{false, 0x7BCA, 0xAE3511626ED559F0ULL}));
}

TEST(Real80, ArithmeticRoundsToNearestEvenAndNeverTraps) {
  struct Row {
    const char* what;
    Real80 got;
    Real80Bits expected;
  };
  // The bits of 1/3 go on as 1010..., so the part cut off is above half a unit and the last digit
  // A becomes B. A quarter of the smallest subnormal is below half a unit and gives zero.
  const Row rows[] = {
      // 1 + 2^-64 is a tie: to even, 1. 1 + 3 * 2^-65 rounds up to 1 + 2^-63.
      {"tie to even",
       Add(I(1), R(false, Real80ExponentBias - 64, Real80IntegerBit)),
       {false, Real80ExponentBias, Real80IntegerBit}},
      {"above the tie",
       Add(I(1), R(false, Real80ExponentBias - 64, 0xC000000000000000ULL)),
       {false, Real80ExponentBias, Real80IntegerBit + 1}},
      {"1/3", Divide(I(1), I(3)), {false, 0x3FFD, 0xAAAAAAAAAAAAAAABULL}},
      {"overflow", Multiply(Largest, I(2)), Real80InfinityBits(false)},
      {"negative overflow", Multiply(Largest, I(-2)), Real80InfinityBits(true)},
      {"subnormal", Divide(SmallestNormal, I(2)), {false, 0, Real80IntegerBit >> 1}},
      {"underflow to zero", Divide(R(false, 0, 1), I(4)), Real80ZeroBits(false)},
      {"negative zero", Negate(I(0)), Real80ZeroBits(true)},
      {"absolute value", Abs(I(-7)), {false, 0x4001, 0xE000000000000000ULL}},
      {"subtract", Subtract(I(2), I(5)), {true, 0x4000, 0xC000000000000000ULL}},
  };
  for (const Row& row : rows) EXPECT_EQ(BitsOf(row.got), row.expected) << row.what;
  // Invalid operations are checked by class only, which leaves the sign and payload of the NaN
  // open.
  EXPECT_TRUE(IsNaN(Subtract(PlusInfinity, PlusInfinity)));
  EXPECT_TRUE(IsNaN(Multiply(I(0), MinusInfinity)));
  EXPECT_TRUE(IsNaN(Divide(I(0), I(0))));
}

TEST(Real80, ComparisonsAreFalseWithNaN) {
  Real80 nan = Subtract(PlusInfinity, PlusInfinity);
  EXPECT_TRUE(Less(I(1), I(2)));
  EXPECT_FALSE(Less(I(2), I(2)));
  EXPECT_TRUE(LessOrEqual(I(2), I(2)));
  EXPECT_TRUE(LessOrEqual(MinusInfinity, PlusInfinity));
  // The two zeros differ in bits but compare as equal.
  EXPECT_TRUE(LessOrEqual(Negate(I(0)), I(0)));
  // NaN is also set against itself. LessOrEqual(a, b) therefore cannot be written as !Less(b, a),
  // which would be true here.
  for (Real80 other : {I(0), PlusInfinity, nan}) {
    EXPECT_FALSE(Less(nan, other));
    EXPECT_FALSE(Less(other, nan));
    EXPECT_FALSE(LessOrEqual(nan, other));
    EXPECT_FALSE(LessOrEqual(other, nan));
  }
}

TEST(Real80, RoundToIntegerTiesToEven) {
  const Real80 half = R(false, Real80ExponentBias - 1, Real80IntegerBit);
  struct Row {
    Real80 value;
    std::int64_t expected;
  };
  // Ties next to even and odd integers, of both signs. 2^62 + 1/2 takes all 64 significand bits,
  // so adding the half is still exact and the tie is a real one.
  const Row rows[] = {
      {half, 0},
      {Add(I(1), half), 2},
      {Add(I(2), half), 2},
      {Add(I(3), half), 4},
      {Negate(Add(I(2), half)), -2},
      {Subtract(I(0), Add(I(3), half)), -4},
      {R(false, 0x3FFE, 0xFFFFFFFFFFFFFFFFULL), 1},  // just below one
      {Add(I(std::int64_t{1} << 62), half), std::int64_t{1} << 62},
      {Add(I((std::int64_t{1} << 62) + 1), half), (std::int64_t{1} << 62) + 2},
      {R(false, 0x403D, 0xFFFFFFFFFFFFFFFEULL), 0x7FFFFFFFFFFFFFFFLL},  // 2^63 - 1, the largest
  };
  for (const Row& row : rows) EXPECT_EQ(RoundToInteger(row.value), row.expected);
}

}  // namespace
}  // namespace judgekit
