/*
 * Turns a tolerance into integer bounds by digit count, and picks the AVX-512 or the portable pass
 * at run time.
 */
#include "close_numbers.h"

#include "platform/platform.h"

namespace tokencheck {

CloseNumberBounds CloseNumberBoundsOf(const DecimalTolerance& tolerance) {
  CloseNumberBounds bounds{{}, {}, tolerance};
  // For 15 digits the margin is 2 * 3 + 2 = 8; past 19 it stops at 2^63 - 1, so that adding a
  // difference cannot wrap.
  for (int units = 0; units < 64; ++units) {
    bounds.absoluteUnits[units] = tolerance.absolute && units < 20 ? tolerance.absoluteUnits[units] : 0;
    // Each value below 10^units: ProvenWithin's margin for its digits, or more.
    bounds.margins[units] = units < 20 ? 2 * (plain::WholeTens[units] >> 48) + 2 : ~std::uint64_t{0} >> 1;
  }
  return bounds;
}

bool CloseNumbersAvx512Allowed = true;

bool PassCloseNumbersHere(const CloseNumberBounds& bounds, const unsigned char* out, std::size_t outEnd,
                          std::size_t& i, const unsigned char* ans, std::size_t ansEnd, std::size_t& j,
                          CloseCounts& counts) {
#if JUDGEKIT_AVX512_INSTANCES
  // Asked once, while the flag is read on every call.
  static const bool HasAvx512 = judgekit::platform::ProcessorHasAvx512();
  if (HasAvx512 && CloseNumbersAvx512Allowed)
    return PassCloseNumbersAvx512(bounds, out, outEnd, i, ans, ansEnd, j, counts);
#endif
  // Zeros here mean uncounted, even when tokens are passed.
  counts = CloseCounts{0, 0, false};
  return PassCloseNumbers(bounds, out, outEnd, i, ans, ansEnd, j);
}

}  // namespace tokencheck
