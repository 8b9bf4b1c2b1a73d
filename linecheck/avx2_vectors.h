// The small vector steps both AVX2 files of linecheck take (lines_apart_avx2.cpp,
// common_run_avx2.cpp). Included only after a file has turned AVX2 on, so that
// every definition here is compiled for it.
#pragma once

#include <immintrin.h>

#include <cstdint>

namespace linecheck {

inline __m256i Load(const unsigned char* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

inline unsigned Count(std::uint64_t bits) { return static_cast<unsigned>(__builtin_popcountll(bits)); }

}  // namespace linecheck
