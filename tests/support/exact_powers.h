// The nearest Real80 to 10^n, from exact integer arithmetic: an independent
// reference for the tables of powers.
#pragma once

#include "judgekit/real80.h"

namespace judgekit::testing {

Real80Bits NearestPowerOfTen(int n);  // n >= 0

}  // namespace judgekit::testing
