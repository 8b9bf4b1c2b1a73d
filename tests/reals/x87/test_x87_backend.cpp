// The x87 backend's own concern: the mode it sets.
#include <gtest/gtest.h>

#include "judgekit/real80.h"

namespace judgekit {
namespace {

TEST(Real80X87, SetRealModeRestoresFullPrecision) {
  // Precision control 10 (53-bit significand), as some run-times leave it.
  const std::uint16_t doublePrecision = 0x027F;
  __asm__ volatile("fldcw %0" : : "m"(doublePrecision));
  SetRealMode();
  volatile long double one = 1.0L;
  Real80 sum = Add(Real80{one}, Real80FromBits({false, Real80ExponentBias - 60, Real80IntegerBit}));
  EXPECT_EQ(BitsOf(sum), (Real80Bits{false, Real80ExponentBias, Real80IntegerBit | 8}));
}

}  // namespace
}  // namespace judgekit
