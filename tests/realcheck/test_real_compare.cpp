#include <gtest/gtest.h>

#include "judgekit/real_reading.h"
#include "real80_printer.h"
#include "real_compare.h"

namespace judgekit {
namespace {

// The verdicts at the boundary are in the end-to-end table; here, the bits.
TEST(RealCompare, ToleranceIsTheNearestValueTo0Point00011) {
  EXPECT_EQ(BitsOf(realcheck::Tolerance), (Real80Bits{false, 16369, 0xE6AFCCE1C58255B0ULL}));
  EXPECT_EQ(BitsOf(ParseReal("0.00011").value), BitsOf(realcheck::Tolerance));
  EXPECT_EQ(BitsOf(ParseReal("1.1e-4").value), BitsOf(realcheck::Tolerance));
}

}  // namespace
}  // namespace judgekit
