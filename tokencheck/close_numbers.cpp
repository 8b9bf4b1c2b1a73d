#include "close_numbers.h"

namespace tokencheck {

CloseNumberBounds CloseNumberBoundsOf(const DecimalTolerance& tolerance) {
  CloseNumberBounds bounds{{}, {}, tolerance};
  for (int units = 0; units < 64; ++units) {
    bounds.absoluteUnits[units] = tolerance.absolute && units < 20 ? tolerance.absoluteUnits[units] : 0;
    // Each value below 10^units: ProvenWithin's margin for its digits, or more.
    bounds.margins[units] = units < 20 ? 2 * (plain::WholeTens[units] >> 48) + 2 : ~std::uint64_t{0} >> 1;
  }
  return bounds;
}

}  // namespace tokencheck
