// Only this file of the streams is compiled for AVX2 (long_runs_avx2.h).
#include "streams/long_runs_avx2.h"

#if JUDGEKIT_AVX2_INSTANCES
#include <immintrin.h>

#include <cstdint>
#include <cstring>

JUDGEKIT_BEGIN_AVX2

namespace judgekit {
// Named, around an unnamed one: the single-header form puts every source
// in one unit, and the names stay internal to this file.
namespace long_runs {
namespace {

struct Choice {
  __m256i values[4];
  __m256i operator()(__m256i v) const {
    return _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, values[0]), _mm256_cmpeq_epi8(v, values[1])),
                           _mm256_or_si256(_mm256_cmpeq_epi8(v, values[2]), _mm256_cmpeq_epi8(v, values[3])));
  }
};

std::uint32_t Mask(__m256i hits) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(hits)); }
__m256i Load(const unsigned char* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

}  // namespace
}  // namespace long_runs

std::size_t LongRunAvx2(const unsigned char* p, std::size_t n, const unsigned char* bytes, int count,
                        bool until) {
  using long_runs::Choice, long_runs::Load, long_runs::Mask;
  Choice choice;
  for (int i = 0; i < 4; ++i) choice.values[i] = _mm256_set1_epi8(static_cast<char>(bytes[i < count ? i : 0]));
  // With until, a hit ends the run; without, a miss: flip = all ones
  // turns the hits into stops.
  const std::uint32_t flip = until ? 0 : ~0u;
  std::size_t at = 0;
  for (; n - at >= 128; at += 128) {
    __m256i h0 = choice(Load(p + at)), h1 = choice(Load(p + at + 32));
    __m256i h2 = choice(Load(p + at + 64)), h3 = choice(Load(p + at + 96));
    // One test a step: all hit (a run goes on) or none (until goes on).
    __m256i all = until ? _mm256_or_si256(_mm256_or_si256(h0, h1), _mm256_or_si256(h2, h3))
                        : _mm256_and_si256(_mm256_and_si256(h0, h1), _mm256_and_si256(h2, h3));
    if ((Mask(all) ^ flip) == 0) continue;
    const __m256i parts[4] = {h0, h1, h2, h3};
    for (int i = 0; i < 4; ++i) {
      std::uint32_t stops = Mask(parts[i]) ^ flip;
      if (stops != 0) return at + 32 * static_cast<std::size_t>(i) + static_cast<unsigned>(__builtin_ctz(stops));
    }
  }
  for (; n - at >= 32; at += 32) {
    std::uint32_t stops = Mask(choice(Load(p + at))) ^ flip;
    if (stops != 0) return at + static_cast<unsigned>(__builtin_ctz(stops));
  }
  if (at == n) return n;
  // The tail through a copy padded with a byte that stops the run.
  unsigned char tail[32];
  std::memset(tail, 0, sizeof tail);
  std::memcpy(tail, p + at, n - at);
  std::uint32_t stops = (Mask(choice(Load(tail))) ^ flip) | (~0u << (n - at));
  return at + static_cast<unsigned>(__builtin_ctz(stops));
}

}  // namespace judgekit

JUDGEKIT_END_AVX2

#endif
