// The powers of ten every real is read and printed through, and the scaling
// by them (ten_powers.cpp).
#pragma once

#include <cstdint>

#include "judgekit/real80.h"

namespace judgekit {

// Powers of ten, each the nearest Real80: 10^0..10^31, 10^(32k) for k = 1..15
// (index k; index 0 is 1), 10^(512k) for k = 1..9 (index k; index 0 is 1).
extern const Real80 TenPowers1[32];
extern const Real80 TenPowers32[16];
extern const Real80 TenPowers512[10];
// The digits 0..9, for the accumulators of the readers.
extern const Real80 DigitValues[10];

// Scales beyond these limits give infinity or zero whatever the value, so
// readers clamp a text's scale to them.
inline constexpr std::int64_t ScaleLimit = 5120;

// v × 10^n for v >= 0, in three rounded steps through the tables.
Real80 ScaleByPowerOfTen(Real80 v, std::int32_t n);

}  // namespace judgekit
