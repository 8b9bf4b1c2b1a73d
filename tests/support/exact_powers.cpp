/*
 * Computes 10^n for n of zero or more exactly, as a big integer, then rounds it once to an 80-bit
 * extended value. Only integer arithmetic is used, so the host's floating point cannot affect the
 * result.
 */
#include "exact_powers.h"

#include <cstdint>
#include <vector>

namespace judgekit::testing {

Real80Bits NearestPowerOfTen(int n) {
  std::vector<std::uint32_t> limbs = {1};  // little-endian base 2^32
  for (int i = 0; i < n; ++i) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      std::uint64_t product = std::uint64_t{limb} * 10 + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry) limbs.push_back(static_cast<std::uint32_t>(carry));
  }
  auto bit = [&](long index) -> unsigned {
    return index < 0 ? 0 : (limbs[static_cast<std::size_t>(index / 32)] >> (index % 32)) & 1u;
  };
  long length = static_cast<long>(limbs.size()) * 32;
  while (!bit(length - 1)) --length;
  // Bits below index 0 read as 0, so short powers are padded: 10 is binary 1010, giving a
  // significand of 0xA000000000000000 and an exponent of 3.
  std::uint64_t significand = 0;
  for (long i = 0; i < 64; ++i) significand = (significand << 1) | bit(length - 1 - i);
  long exponent = length - 1;
  // Round to nearest, ties to even, on the bits below the top 64.
  long below = length - 65;  // the first dropped bit
  if (below >= 0 && bit(below)) {
    bool sticky = false;
    for (long i = below - 1; i >= 0 && !sticky; --i) sticky = bit(i);
    if (sticky || (significand & 1)) {
      // A significand of all ones wraps to 0, meaning 2^64, so it becomes the top bit alone with
      // the exponent one higher.
      if (++significand == 0) {
        significand = Real80IntegerBit;
        ++exponent;
      }
    }
  }
  return {false, static_cast<std::uint16_t>(Real80ExponentBias + exponent), significand};
}

}  // namespace judgekit::testing
