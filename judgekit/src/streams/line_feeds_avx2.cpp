// Only this file and long_runs_avx2.cpp of the streams are compiled for AVX2.
#include "streams/line_feeds_avx2.h"

#if JUDGEKIT_AVX2_INSTANCES
#include <immintrin.h>

#include <cstdint>

JUDGEKIT_BEGIN_AVX2

namespace judgekit {

std::uint64_t CountLineFeedsAvx2(const unsigned char* p, std::size_t n) {
  const __m256i lineFeed = _mm256_set1_epi8('\n');
  std::uint64_t lines = 0;
  std::size_t at = 0;
  while (n - at >= 128) {
    // Byte counters, each less one per LF, in four vectors; summed every
    // 255 steps, so that none wraps.
    __m256i counters[4] = {_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256(),
                           _mm256_setzero_si256()};
    for (int step = 0; step < 255 && n - at >= 128; ++step, at += 128)
      for (int i = 0; i < 4; ++i)
        counters[i] = _mm256_sub_epi8(
            counters[i],
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at + 32 * i)),
                              lineFeed));
    for (int i = 0; i < 4; ++i) {
      __m256i sums = _mm256_sad_epu8(counters[i], _mm256_setzero_si256());
      lines += static_cast<std::uint64_t>(_mm256_extract_epi64(sums, 0)) +
               static_cast<std::uint64_t>(_mm256_extract_epi64(sums, 1)) +
               static_cast<std::uint64_t>(_mm256_extract_epi64(sums, 2)) +
               static_cast<std::uint64_t>(_mm256_extract_epi64(sums, 3));
    }
  }
  for (; at < n; ++at) lines += p[at] == '\n';
  return lines;
}

}  // namespace judgekit

JUDGEKIT_END_AVX2

#endif
