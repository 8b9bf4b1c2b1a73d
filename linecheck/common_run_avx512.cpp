// The long loop of CommonRunOn (line_scan.cpp) on AVX-512: 128 bytes a step,
// each 64-byte window one compare against the other side and two for CR and
// byte 26, their masks joined and tested in the mask registers, its LFs added
// to per-lane counters under their mask. Identical stretches of the two files
// spend their time here: on LF lines this goes as fast as the blocks come
// from the cache, and the AVX2 loop takes half as long again on CR LF lines.
// Only this file is compiled for AVX-512, and CommonRunOn calls it only where
// the processor has it.
#include "lines_packed_avx512.h"

#if LINECHECK_AVX512_INSTANCE
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

JUDGEKIT_BEGIN_AVX512

namespace linecheck {
namespace common512 {
namespace {

// Through memory: it runs once in 127 steps, and gcc 12's reduction
// intrinsics warn of an undefined vector.
std::uint64_t SumLanes(__m512i counts) {
  alignas(64) std::uint64_t sums[8];
  _mm512_store_si512(sums, _mm512_sad_epu8(counts, _mm512_setzero_si512()));
  std::uint64_t sum = 0;
  for (std::uint64_t lane : sums) sum += lane;
  return sum;
}

}  // namespace
}  // namespace common512

bool CommonRunWindowsAvx512(const unsigned char* a, const unsigned char* b, std::size_t n, std::size_t& at,
                            std::uint64_t& ends, std::uint64_t& carry) {
  const __m512i cr = _mm512_set1_epi8(13), lf = _mm512_set1_epi8(10), eof = _mm512_set1_epi8(26);
  const __m512i one = _mm512_set1_epi8(1);
  __m512i counts = _mm512_setzero_si512();
  unsigned rounds = 0;
  // A window with exact masks, for one with a CR, a byte 26 or a difference,
  // or after a CR: false where the run stops in it, at and ends then there.
  auto exactWindow = [&](__m512i x, std::size_t from) {
    std::uint64_t stops =
        _mm512_cmpneq_epi8_mask(x, _mm512_loadu_si512(b + from)) | _mm512_cmpeq_epi8_mask(x, eof);
    std::uint64_t crs = _mm512_cmpeq_epi8_mask(x, cr), lfs = _mm512_cmpeq_epi8_mask(x, lf);
    std::uint64_t endBits = crs | (lfs & ~((crs << 1) | carry));
    if (stops != 0) {
      unsigned k = static_cast<unsigned>(__builtin_ctzll(stops));
      ends += static_cast<std::uint64_t>(__builtin_popcountll(endBits & ((std::uint64_t{1} << k) - 1))) +
              common512::SumLanes(counts);
      at = from + k;
      return false;
    }
    ends += static_cast<std::uint64_t>(__builtin_popcountll(endBits));
    carry = crs >> 63;
    return true;
  };
  for (; n - at >= 128; at += 128) {
    __m512i x0 = _mm512_loadu_si512(a + at), x1 = _mm512_loadu_si512(a + at + 64);
    __mmask64 stop0 = _mm512_cmpneq_epi8_mask(x0, _mm512_loadu_si512(b + at)) | _mm512_cmpeq_epi8_mask(x0, cr) |
                      _mm512_cmpeq_epi8_mask(x0, eof);
    __mmask64 stop1 = _mm512_cmpneq_epi8_mask(x1, _mm512_loadu_si512(b + at + 64)) |
                      _mm512_cmpeq_epi8_mask(x1, cr) | _mm512_cmpeq_epi8_mask(x1, eof);
    // Two windows with no difference, CR or byte 26, and no CR before them
    // (nearly all, on LF files), only add their LFs to the counters.
    if (carry == 0 && (stop0 | stop1) == 0) {
      counts = _mm512_mask_add_epi8(counts, _mm512_cmpeq_epi8_mask(x0, lf), counts, one);
      counts = _mm512_mask_add_epi8(counts, _mm512_cmpeq_epi8_mask(x1, lf), counts, one);
      // At most two per lane a step: emptied before a lane can wrap.
      if (++rounds == 127) {
        ends += common512::SumLanes(counts);
        counts = _mm512_setzero_si512();
        rounds = 0;
      }
      continue;
    }
    if (!exactWindow(x0, at) || !exactWindow(x1, at + 64)) return true;
  }
  if (n - at >= 64) {
    if (!exactWindow(_mm512_loadu_si512(a + at), at)) return true;
    at += 64;
  }
  ends += common512::SumLanes(counts);
  return false;
}

}  // namespace linecheck

JUDGEKIT_END_AVX512

#endif
