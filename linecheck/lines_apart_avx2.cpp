// PassLinesEndingApartWith with its 32-byte window as one AVX2 vector: half the
// vector work of two SSE2 vectors, which is what the loop is bound by (about
// a tenth faster on CR LF against LF). Only this file is compiled for AVX2,
// and line_compare.cpp calls it only when the processor has it.
#include "lines_apart_avx2.h"

#if LINECHECK_AVX2_INSTANCE
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

// Everything defined from here on is compiled for AVX2, the loop's instance
// among it; nothing here is shared with the code that runs without it.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "lines_apart.h"

namespace linecheck {
namespace {

struct Avx2Window {
  __m256i x;
  std::uint64_t same, endsOut;
  Avx2Window(const unsigned char* p, const unsigned char* q)
      : x(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))),
        same(static_cast<std::uint32_t>(_mm256_movemask_epi8(
            _mm256_cmpeq_epi8(x, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q)))))),
        endsOut(static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(
            _mm256_cmpeq_epi8(x, _mm256_set1_epi8(13)), _mm256_cmpeq_epi8(x, _mm256_set1_epi8(10)))))) {}
  std::uint64_t Spaces() const {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, _mm256_set1_epi8(' '))));
  }
};

}  // namespace

void PassLinesEndingApartAvx2(const unsigned char* out, std::size_t outEnd, std::size_t& i,
                              const unsigned char* ans, std::size_t ansEnd, std::size_t& j,
                              std::int64_t& lineNumber) {
  PassLinesEndingApartWith<Avx2Window>(out, outEnd, i, ans, ansEnd, j, lineNumber);
}

}  // namespace linecheck

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#endif
