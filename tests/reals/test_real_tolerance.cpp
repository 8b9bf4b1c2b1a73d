// Tolerance comparisons, and conversions between Real80 and double, on
// whichever backend the library was built with.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "judgekit/real80.h"
#include "judgekit/real_reading.h"
#include "judgekit/real_tolerance.h"

namespace judgekit {
namespace {

// The error position is dropped, so the literals passed in must be valid reals.
Real80 R(const char* text) { return ParseReal(text).value; }

// The bound is eps for the absolute kind and eps times |expected| for the relative kind. A
// difference equal to the bound is within it.
TEST(WithinTolerance, EachKindAgainstItsBound) {
  struct Row {
    const char *expected, *found;
    ToleranceKind kind;
    const char* eps;
    bool within;
  };
  // For 2 and 3 with relative 0.5, the difference 1 equals 0.5 * 2 and passes. With an expected 0
  // the relative bound is 0, so even 1e-300 fails. Infinities need their own treatment: equal ones
  // must pass although their difference is NaN, and an infinite expected value against 5 must fail
  // although difference and bound would both be infinite.
  const Row rows[] = {
      // Exact bounds (binary fractions), so the edge itself is tested.
      {"1", "1.5", ToleranceAbsolute, "0.5", true},
      {"1", "0.5", ToleranceAbsolute, "0.5", true},
      {"1", "1.5000001", ToleranceAbsolute, "0.5", false},
      {"1000", "1000.75", ToleranceAbsolute, "0.5", false},
      {"2", "3", ToleranceRelative, "0.5", true},
      {"-2", "-3", ToleranceRelative, "0.5", true},
      {"2", "3.0000001", ToleranceRelative, "0.5", false},
      {"0.25", "0.375", ToleranceRelative, "0.5", true},
      {"0.25", "0.4", ToleranceRelative, "0.5", false},
      {"0", "1e-300", ToleranceRelative, "0.5", false},
      // max(1, |expected|): absolute below 1, relative above.
      {"0.25", "0.75", ToleranceAbsoluteOrRelative, "0.5", true},
      {"0.25", "0.76", ToleranceAbsoluteOrRelative, "0.5", false},
      {"4", "6", ToleranceAbsoluteOrRelative, "0.5", true},
      {"4", "6.01", ToleranceAbsoluteOrRelative, "0.5", false},
      {"-4", "-2", ToleranceAbsoluteOrRelative, "0.5", true},
      // The judges' 1e-6, well inside and well outside.
      {"1e9", "1000000500", ToleranceAbsoluteOrRelative, "1e-6", true},
      {"1e9", "1000001500", ToleranceAbsoluteOrRelative, "1e-6", false},
      {"0.5", "0.5000009", ToleranceAbsoluteOrRelative, "1e-6", true},
      {"0.5", "0.5000011", ToleranceAbsoluteOrRelative, "1e-6", false},
      {"1e9", "1000000500", ToleranceAbsolute, "1e-6", false},
      // Infinities and NaN (1e6000 is beyond the range: infinity).
      {"1e6000", "1e6000", ToleranceAbsolute, "0.5", true},
      {"-1e6000", "-1e6000", ToleranceRelative, "0.5", true},
      {"1e6000", "-1e6000", ToleranceAbsoluteOrRelative, "0.5", false},
      {"1e6000", "5", ToleranceRelative, "0.5", false},
      {"5", "1e6000", ToleranceAbsoluteOrRelative, "0.5", false},
      {"0", "0", ToleranceRelative, "0", true},
      {"0", "-0", ToleranceAbsolute, "0", true},
  };
  for (const Row& row : rows)
    EXPECT_EQ(WithinTolerance(R(row.expected), R(row.found), row.kind, R(row.eps)), row.within)
        << row.expected << " vs " << row.found << ", kind " << int(row.kind) << ", eps " << row.eps;
  // The top exponent with a nonzero fraction below the integer bit makes this a NaN; with Top
  // alone as the significand it would be infinity.
  Real80 nan = Real80FromBits({false, 0x7FFF, 0xC000000000000000ULL});
  // A NaN fails even against itself, so any shortcut for equal values has to compare numerically
  // and not by bits.
  for (ToleranceKind kind : {ToleranceAbsolute, ToleranceRelative, ToleranceAbsoluteOrRelative}) {
    EXPECT_FALSE(WithinTolerance(nan, nan, kind, R("1")));
    EXPECT_FALSE(WithinTolerance(nan, R("1"), kind, R("1e10")));
    EXPECT_FALSE(WithinTolerance(R("1"), nan, kind, R("1e10")));
  }
}

// Comparing doubles with == would accept -0.0 for 0.0 and would reject a NaN against itself;
// comparing the bits does neither.
std::uint64_t BitsOfDouble(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double DoubleOfBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The integer bit, which this format stores explicitly while a double leaves it implied. This is
// why 1.0 has the significand Top here and not 0.
constexpr std::uint64_t Top = 0x8000000000000000ULL;

TEST(Real80Conversions, EveryKindOfDoubleIsExactAndComesBack) {
  struct Row {
    double value;
    Real80Bits bits;
  };
  // A double's 53 significant bits sit at the top of the 64, leaving the low 11 bits zero, as in
  // DBL_MAX ending in 800. Subnormal doubles become normal values: three times 2^-1074 is 1.5 *
  // 2^-1073, hence exponent 0x3FFF - 1073 and significand 0xC000000000000000.
  const Row rows[] = {
      {0.0, {false, 0, 0}},
      {-0.0, {true, 0, 0}},
      {1.0, {false, 0x3FFF, Top}},
      {-1.5, {true, 0x3FFF, 0xC000000000000000ULL}},
      {0.1, {false, 0x3FFB, 0xCCCCCCCCCCCCD000ULL}},
      {DBL_MAX, {false, 0x3FFF + 1023, 0xFFFFFFFFFFFFF800ULL}},
      {DBL_MIN, {false, 0x3FFF - 1022, Top}},
      {std::numeric_limits<double>::denorm_min(), {false, 0x3FFF - 1074, Top}},
      {-3 * std::numeric_limits<double>::denorm_min(), {true, 0x3FFF - 1073, 0xC000000000000000ULL}},
      {std::numeric_limits<double>::infinity(), {false, 0x7FFF, Top}},
      {-std::numeric_limits<double>::infinity(), {true, 0x7FFF, Top}},
  };
  for (const Row& row : rows) {
    Real80 wide = Real80FromDouble(row.value);
    EXPECT_TRUE(BitsOf(wide) == row.bits) << row.value;
    EXPECT_EQ(BitsOfDouble(DoubleFromReal80(wide)), BitsOfDouble(row.value)) << row.value;
  }
  // A NaN stays a NaN, with its sign.
  for (std::uint64_t nan : {0x7FF8000000000000ULL, 0xFFF8000000000001ULL, 0x7FF4000000000000ULL}) {
    Real80Bits bits = BitsOf(Real80FromDouble(DoubleOfBits(nan)));
    EXPECT_EQ(bits.biasedExponent, 0x7FFF);
    // The shift drops the integer bit. What remains must be nonzero, since a zero fraction would
    // mean infinity.
    EXPECT_NE(bits.significand << 1, 0u);
    double back = DoubleFromReal80(Real80FromDouble(DoubleOfBits(nan)));
    EXPECT_TRUE(std::isnan(back));
    // The payload is not compared: the last pattern has its quiet bit clear, and a conversion may
    // set that bit.
    EXPECT_EQ(std::signbit(back), (nan >> 63) != 0);
  }
}

TEST(Real80Conversions, ToDoubleRoundsToNearestEven) {
  const double below1 = std::nextafter(1.0, 0.0), above1 = std::nextafter(1.0, 2.0);
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    const char* name;
    Real80Bits bits;
    double expected;
  };
  // Narrowing a normal value drops the low 11 bits, so 0x800 is one double ulp and 0x400 is half.
  // Top | 0xC00 lies midway between one ulp, which is odd, and two, which is even, and goes to
  // two. Below DBL_MIN the step is fixed at 2^-1074, so 2^-1075 is a tie and goes to zero.
  // Rounding up may carry into the next exponent, reaching infinity from DBL_MAX or DBL_MIN from
  // the subnormals.
  const Row rows[] = {
      {"1 + half an ulp: tie, to even", {false, 0x3FFF, Top | 0x400}, 1.0},
      {"1 + just over half an ulp", {false, 0x3FFF, Top | 0x401}, above1},
      {"1 + just under half an ulp", {false, 0x3FFF, Top | 0x3FF}, 1.0},
      {"1 + an ulp and a half: tie, to even", {false, 0x3FFF, Top | 0xC00}, std::nextafter(above1, 2.0)},
      {"just under 1, rounding up to 1", {false, 0x3FFE, 0xFFFFFFFFFFFFFFFFULL}, 1.0},
      {"below 1 by a double's half ulp and more", {false, 0x3FFE, 0xFFFFFFFFFFFFF800ULL - 0x300}, below1},
      {"DBL_MAX + half an ulp: to infinity", {false, 0x3FFF + 1023, 0xFFFFFFFFFFFFFC00ULL}, inf},
      {"DBL_MAX + just under half an ulp", {false, 0x3FFF + 1023, 0xFFFFFFFFFFFFFBFFULL}, DBL_MAX},
      {"2^1024", {false, 0x3FFF + 1024, Top}, inf},
      {"the largest Real80, negative", {true, 0x7FFE, ~0ULL}, -inf},
      {"half the smallest subnormal: tie, to zero", {false, 0x3FFF - 1075, Top}, 0.0},
      {"just over half the smallest subnormal", {false, 0x3FFF - 1075, Top | 1}, tiny},
      {"one and a half subnormals: tie, to two", {false, 0x3FFF - 1074, 0xC000000000000000ULL}, 2 * tiny},
      {"far below the subnormals, negative", {true, 0x3FFF - 1200, Top}, -0.0},
      {"the smallest Real80 subnormal", {false, 0, 1}, 0.0},
      {"the largest subnormal rounding up to DBL_MIN",
       {false, 0x3FFF - 1023, 0xFFFFFFFFFFFFFFFFULL},
       DBL_MIN},
  };
  // Bits are compared so that the negative value far below the range must give -0.0, not 0.0.
  for (const Row& row : rows)
    EXPECT_EQ(BitsOfDouble(DoubleFromReal80(Real80FromBits(row.bits))), BitsOfDouble(row.expected))
        << row.name;
}

}  // namespace
}  // namespace judgekit
