// Scans over spans of bytes, for comparing two blocks in place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "streams/byte_vectors.h"

namespace linecheck {

// Length of the run of bytes a and b share from their start, within n and
// before any byte 26; lineEnds receives the line ends in the run. One pass
// does the comparison, the search for byte 26 and the count. a[0] must not
// be an LF that ends a line begun by a CR before it.
inline std::size_t CommonRun(const unsigned char* a, const unsigned char* b, std::size_t n,
                             std::uint64_t& lineEnds);
// CommonRun past its first sixteen bytes, which hold no CR, no difference
// and no byte 26.
std::size_t CommonRunOn(const unsigned char* a, const unsigned char* b, std::size_t n, std::uint64_t lineEnds,
                        std::uint64_t& total);

// Line ends in p[0..n): every CR, and every LF that does not follow a CR
// (CR LF is one line end, LF CR two). The byte before p must not be a CR.
std::size_t CountLineEnds(const unsigned char* p, std::size_t n);

// Index of the last CR or LF in p[0..n); n when there is none.
std::size_t LastLineEnd(const unsigned char* p, std::size_t n);

// Lengths of the runs of spaces, and of CR and LF bytes, at p[0..n).
std::size_t SpaceRun(const unsigned char* p, std::size_t n);
std::size_t LineEndRun(const unsigned char* p, std::size_t n);
// Length of the run at p[0..n) before its first CR, LF or byte 26.
std::size_t LineRun(const unsigned char* p, std::size_t n);

// In p[0..n), bytes that are all CR or LF and hold at least count line ends
// (counted as by CountLineEnds), the offset just past the count-th of them,
// its LF included when it is a CR LF.
std::size_t PassLineEnds(const unsigned char* p, std::size_t n, std::uint64_t count);

// Where lines differ every few bytes the difference is usually within the
// first sixteen: those are settled here, inline, without the long loop.
inline std::size_t CommonRun(const unsigned char* a, const unsigned char* b, std::size_t n,
                             std::uint64_t& lineEnds) {
  namespace v = judgekit::vectors;
  if (n < v::Width) return CommonRunOn(a, b, n, 0, lineEnds);
  v::Bytes x = v::Load(a);
  std::uint32_t crs = v::Bits(v::Equal(x, v::Splat(13)));
  std::uint32_t stops = (~v::Bits(v::Equal(x, v::Load(b))) & 0xFFFFu) | v::Bits(v::Equal(x, v::Splat(26)));
  std::uint32_t ends = crs | (v::Bits(v::Equal(x, v::Splat(10))) & ~(crs << 1));
  if (stops != 0) {
    std::uint32_t k = v::LowestBit(stops);
    ends &= (1u << k) - 1;
    lineEnds = ends == 0 ? 0 : v::BitCount(ends);
    return k;
  }
  if (crs != 0) return CommonRunOn(a, b, n, 0, lineEnds);
  return CommonRunOn(a + v::Width, b + v::Width, n - v::Width, ends == 0 ? 0 : v::BitCount(ends), lineEnds) +
         v::Width;
}

}  // namespace linecheck
