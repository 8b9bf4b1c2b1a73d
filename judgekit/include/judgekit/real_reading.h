// Reading real numbers: text to Real80, one text always giving the same bits.
#pragma once

#include <cstdint>
#include <string_view>

#include "judgekit/real80.h"

namespace judgekit {

// Powers of ten, each the nearest Real80: 10^0..10^31, 10^(32k) for k = 1..15
// (index k; index 0 is 1), 10^(512k) for k = 1..9 (index k; index 0 is 1).
extern const Real80 TenPowers1[32];
extern const Real80 TenPowers32[16];
extern const Real80 TenPowers512[10];

struct ParsedReal {
  Real80 value;
  // 0 on success, else the 1-based position of the byte that does not fit.
  std::int32_t errorPosition;
};

// Syntax: blanks (byte 32), one sign, digits with one optional full stop,
// then optionally E or e, a sign and digits. The text ends at its end or its
// first zero byte.
ParsedReal ParseReal(std::string_view text);

// v × 10^n for v >= 0, in three rounded steps through the tables.
Real80 ScaleByPowerOfTen(Real80 v, std::int32_t n);

}  // namespace judgekit
