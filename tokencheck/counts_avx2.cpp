// CountIn's count of tokens and line feeds with 64 bytes a step as two AVX2
// vectors, read off their masks: the count runs over every byte passed, on
// both sides, so it costs about as much as the pass itself on 16-byte
// vectors. Only this file is compiled for AVX2, and alike_spans.cpp calls it
// only when the processor has it.
#include <cstddef>
#include <cstdint>

#include "streams/avx2_target.h"

#if JUDGEKIT_AVX2_INSTANCES
#include <immintrin.h>

JUDGEKIT_BEGIN_AVX2

#include "tokens_packed.h"

namespace tokencheck {

void CountTokensAvx2(const unsigned char* p, std::size_t n, bool tokens, std::int64_t& tokenCount,
                     std::int64_t& lineFeeds) {
  const __m256i lineFeed = _mm256_set1_epi8(10), nine = _mm256_set1_epi8(9), four = _mm256_set1_epi8(4),
                blank = _mm256_set1_epi8(32);
  std::uint64_t afterToken = 0;  // p[0] follows whitespace
  std::int64_t starts = 0, feeds = 0;
  std::size_t at = 0;
  auto bits = [](__m256i low, __m256i high) {
    return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(low))} |
           std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
  };
  for (; n - at >= 64; at += 64) {
    const __m256i x0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at));
    const __m256i x1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at + 32));
    feeds += __builtin_popcountll(bits(_mm256_cmpeq_epi8(x0, lineFeed), _mm256_cmpeq_epi8(x1, lineFeed)));
    if (tokens) {
      const __m256i low0 = _mm256_sub_epi8(x0, nine), low1 = _mm256_sub_epi8(x1, nine);
      const std::uint64_t spaces =
          bits(_mm256_or_si256(_mm256_cmpeq_epi8(_mm256_min_epu8(low0, four), low0), _mm256_cmpeq_epi8(x0, blank)),
               _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_min_epu8(low1, four), low1), _mm256_cmpeq_epi8(x1, blank)));
      const std::uint64_t inToken = ~spaces;
      starts += __builtin_popcountll(inToken & ~((inToken << 1) | afterToken));
      afterToken = inToken >> 63;
    }
  }
  for (; at < n; ++at) {
    const unsigned char byte = p[at];
    const std::uint64_t inToken = byte != 32 && (byte < 9 || byte > 13);
    starts += tokens && inToken && !afterToken;
    feeds += byte == 10;
    afterToken = inToken;
  }
  tokenCount = starts;
  lineFeeds = feeds;
}

}  // namespace tokencheck

JUDGEKIT_END_AVX2

#endif
