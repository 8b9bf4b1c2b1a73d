// TrailingSpaces, for an instance that finds a window's trailing spaces
// from its masks (lines_apart_avx2.cpp). Included inside the instance's
// target region; its internal linkage keeps the copy compiled for it.
#pragma once

#include <cstdint>

namespace linecheck {
namespace {

// The spaces from which only spaces lead to a CR or an LF; the run at the
// window's top leads to one when runEnds. spaces must not be all ones.
[[maybe_unused]] std::uint64_t TrailingSpaces(std::uint64_t spaces, std::uint64_t ends, bool runEnds) {
  std::uint64_t reach = ends;  // bytes from which spaces lead to a line end
  if (runEnds && (spaces >> 63) != 0) reach |= ~std::uint64_t{0} << (64 - __builtin_clzll(~spaces));
  // Most windows have none: no space just before a line end.
  if ((spaces & (reach >> 1)) == 0) return reach & spaces;
  // By doubling: after the step of `shift`, the runs of spaces shorter than
  // 2 * shift are settled; `runs` holds the starts of runs that long.
  std::uint64_t runs = spaces;
  for (unsigned shift = 1; runs != 0; shift <<= 1) {
    reach |= (reach >> shift) & runs;
    runs &= runs >> shift;
  }
  return reach & spaces;
}

}  // namespace
}  // namespace linecheck
