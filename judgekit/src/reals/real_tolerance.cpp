// Tolerance comparisons of reals.
#include "judgekit/real_tolerance.h"

namespace judgekit {

bool WithinTolerance(Real80 expected, Real80 found, ToleranceKind kind, Real80 eps) {
  // Both orders hold only for equal numbers; never for a NaN.
  if (LessOrEqual(expected, found) && LessOrEqual(found, expected)) return true;
  Real80 bound = eps;
  Real80 magnitude = Abs(expected);
  if (kind == ToleranceRelative) {
    bound = Multiply(eps, magnitude);
  } else if (kind == ToleranceAbsoluteOrRelative) {
    Real80 one = Real80FromInteger(1);
    bound = Multiply(eps, Less(one, magnitude) ? magnitude : one);
  }
  // An infinite difference (or a NaN one) is never within, even of an
  // infinite expected value's relative bound.
  Real80 difference = Abs(Subtract(expected, found));
  const Real80 infinity = Real80FromBits({false, 0x7FFF, 0x8000000000000000ULL});
  return Less(difference, infinity) && LessOrEqual(difference, bound);
}

}  // namespace judgekit
