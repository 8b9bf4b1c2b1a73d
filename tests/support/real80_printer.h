// How GoogleTest shows a Real80 value or its bits in a failure: sign,
// biased exponent and significand in hexadecimal, e.g. +3FFF:8000000000000000.
#pragma once

#include <ostream>

#include "judgekit/real80.h"

namespace judgekit {

void PrintTo(const Real80Bits& bits, std::ostream* os);
void PrintTo(const Real80& value, std::ostream* os);

}  // namespace judgekit
