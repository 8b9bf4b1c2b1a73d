// Comparing a found real number with the expected one within a tolerance.
#pragma once

#include <cstdint>

#include "judgekit/real80.h"

namespace judgekit {

enum ToleranceKind : std::uint8_t {
  ToleranceAbsolute = 0,            // |expected - found| <= eps
  ToleranceRelative = 1,            // |expected - found| <= eps * |expected|
  ToleranceAbsoluteOrRelative = 2,  // |expected - found| <= eps * max(1, |expected|)
};

// True when found is within the tolerance of expected, computed in Real80.
// Equal values are always within (infinities of one sign too); a NaN on
// either side never is. For eps, ParseReal("1e-6").value is the Real80
// nearest to the decimal.
bool WithinTolerance(Real80 expected, Real80 found, ToleranceKind kind, Real80 eps);

}  // namespace judgekit
