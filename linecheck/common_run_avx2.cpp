// The long loop of CommonRunOn (line_scan.cpp) on AVX2 vectors: 64 bytes a
// step as two vectors rather than four, about half the work of a step, on
// which identical stretches of the two files spend their time. Only this
// file is compiled for AVX2, and CommonRunOn calls it only when the processor
// has it.
#include "lines_apart_avx2.h"

#if LINECHECK_AVX2_INSTANCE
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

// Everything defined from here on is compiled for AVX2; nothing here is
// shared with the code that runs without it.
JUDGEKIT_BEGIN_AVX2

#include "avx2_vectors.h"

namespace linecheck {
namespace {

std::uint64_t Bits(__m256i low, __m256i high) {
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(low))} |
         std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
}

std::uint64_t SumLanes(__m256i counts) {
  __m256i sums = _mm256_sad_epu8(counts, _mm256_setzero_si256());
  return static_cast<std::uint64_t>(_mm256_extract_epi64(sums, 0) + _mm256_extract_epi64(sums, 1) +
                                    _mm256_extract_epi64(sums, 2) + _mm256_extract_epi64(sums, 3));
}

}  // namespace

bool CommonRunWindowsAvx2(const unsigned char* a, const unsigned char* b, std::size_t n, std::size_t& at,
                          std::uint64_t& ends, std::uint64_t& carry) {
  const __m256i cr = _mm256_set1_epi8(13), lf = _mm256_set1_epi8(10), eof = _mm256_set1_epi8(26);
  // As in CommonRunOn: a step with no difference, CR or byte 26 only adds
  // its LFs to per-lane counters; any other gets exact bit masks.
  __m256i counts = _mm256_setzero_si256();
  unsigned rounds = 0;
  for (; n - at >= 64; at += 64) {
    __m256i a0 = Load(a + at), a1 = Load(a + at + 32), b0 = Load(b + at), b1 = Load(b + at + 32);
    __m256i differ = _mm256_or_si256(_mm256_xor_si256(a0, b0), _mm256_xor_si256(a1, b1));
    __m256i special = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(a0, cr), _mm256_cmpeq_epi8(a0, eof)),
                                      _mm256_or_si256(_mm256_cmpeq_epi8(a1, cr), _mm256_cmpeq_epi8(a1, eof)));
    __m256i any = _mm256_or_si256(differ, special);
    if (carry == 0 && _mm256_testz_si256(any, any)) {
      counts = _mm256_sub_epi8(_mm256_sub_epi8(counts, _mm256_cmpeq_epi8(a0, lf)), _mm256_cmpeq_epi8(a1, lf));
      // At most two per lane a step: emptied before a lane can wrap.
      if (++rounds == 127) {
        ends += SumLanes(counts);
        counts = _mm256_setzero_si256();
        rounds = 0;
      }
      continue;
    }
    std::uint64_t same = Bits(_mm256_cmpeq_epi8(a0, b0), _mm256_cmpeq_epi8(a1, b1));
    std::uint64_t eofs = Bits(_mm256_cmpeq_epi8(a0, eof), _mm256_cmpeq_epi8(a1, eof));
    std::uint64_t crs = Bits(_mm256_cmpeq_epi8(a0, cr), _mm256_cmpeq_epi8(a1, cr));
    std::uint64_t lfs = Bits(_mm256_cmpeq_epi8(a0, lf), _mm256_cmpeq_epi8(a1, lf));
    std::uint64_t endBits = crs | (lfs & ~((crs << 1) | carry));
    std::uint64_t stops = ~same | eofs;
    if (stops != 0) {
      unsigned k = static_cast<unsigned>(__builtin_ctzll(stops));
      ends += Count(endBits & ((std::uint64_t{1} << k) - 1)) + SumLanes(counts);
      at += k;
      return true;
    }
    ends += Count(endBits);
    carry = crs >> 63;
  }
  ends += SumLanes(counts);
  return false;
}

}  // namespace linecheck

JUDGEKIT_END_AVX2

#endif
