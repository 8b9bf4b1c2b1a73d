// Printing real numbers: the general format with 15 significant digits.
#pragma once

#include <string>

#include "judgekit/real80.h"

namespace judgekit {

// 1 to 23 bytes; never fails. 15 significant digits without trailing zeros,
// fixed form from 0.0001 to 999999999999999, scientific outside (1E15,
// 1.5E-300); INF, -INF, NAN; every subnormal as 0. Encodings the x87 unit
// rejects as operands (see Real80IntegerBit) print as NAN. The decimal
// separator is the user's numeric locale's, as found at start.
std::string FormatReal(Real80 value);

}  // namespace judgekit
