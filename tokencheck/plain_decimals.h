// A fast decision for the commonest numbers under a tolerance: plain
// decimals (a sign, at most 19 digits, a full stop) whose difference is
// clearly inside the tolerance. It decides only what the token-by-token
// comparison (ParseReal's values, WithinTolerance in Real80) is certain to
// decide the same way, and leaves everything else to it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "token_compare.h"

namespace tokencheck {

struct PlainDecimal {
  std::uint64_t digits;  // all of them, as one integer
  std::uint32_t fractionDigits;
  bool negative;
};

// The length of the token at p[0..n) when it is a plain decimal followed by
// whitespace within n: [+-]? (digit+ ("." digit*)? | "." digit+), 19 digits
// at most. Otherwise 0.
std::size_t ReadPlainDecimal(const unsigned char* p, std::size_t n, PlainDecimal& number);

// The tolerances as doubles, once per comparison.
struct DecimalTolerance {
  bool absolute, relative;
  double absoluteEps, relativeEps;
};
DecimalTolerance DecimalToleranceOf(const TokenOptions& options);

// True only when found is within the tolerance of expected as the
// token-by-token comparison would find it. The values here are doubles,
// their errors below 2^-51 of the magnitudes involved (both values and the
// bound); the comparison's Real80 values and arithmetic err by less than
// 2^-62 of them. So a difference further than 2^-48 of the magnitudes inside
// the bound is inside it there too; nearer the bound, false, and the
// comparison decides.
bool ProvenWithin(const DecimalTolerance& tolerance, const PlainDecimal& expected, const PlainDecimal& found);

}  // namespace tokencheck
