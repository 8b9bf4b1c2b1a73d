// PassLinesEndingApart's loop with its 32-byte window as one AVX2 vector:
// half the vector work of two SSE2 vectors, which is what the loop is bound
// by (about a tenth faster on CR LF against LF). Only this function is
// compiled for AVX2, and line_compare.cpp calls it only when the processor
// has it. The loop is line for line the one in line_compare.cpp.
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

namespace linecheck {

std::size_t SpaceRun(const unsigned char* p, std::size_t n);  // line_scan.h

__attribute__((target("avx2"))) void PassLinesEndingApartAvx2(const unsigned char* out, std::size_t outEnd, std::size_t& i,
                              const unsigned char* ans, std::size_t ansEnd, std::size_t& j,
                              std::int64_t& lineNumber) {
  constexpr std::size_t Span = 32;
  auto isCrOrLf = [](unsigned char byte) { return byte == 10 || byte == 13; };
  const __m256i cr = _mm256_set1_epi8(13), lf = _mm256_set1_epi8(10), space = _mm256_set1_epi8(' ');
  std::size_t at = i, atAns = j;
  std::int64_t lines = 0;
  while (outEnd - at > Span && ansEnd - atAns > Span) {
    const unsigned char* p = out + at;
    const unsigned char* q = ans + atAns;
    __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
    std::uint64_t same = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, y)));
    std::uint64_t endsOut = static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(x, cr), _mm256_cmpeq_epi8(x, lf))));
    std::uint64_t stops = (~same & 0xFFFFFFFFu) | endsOut;
    if (stops == 0) break;
    unsigned k = static_cast<unsigned>(__builtin_ctzll(stops));
    if (k == 0 || ((same >> k) & 1)) break;
    std::size_t endOut = k, endAns = k;
    if (p[k] == ' ') {
      std::uint64_t spaces = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, space)));
      endOut = k + static_cast<unsigned>(__builtin_ctzll(~spaces >> k));
    }
    bool outInWindow = endOut < Span - 1;
    if (!outInWindow) {
      if (p[endOut] == ' ') endOut += SpaceRun(p + endOut, outEnd - at - endOut);
      if (endOut + 1 >= outEnd - at) break;
    }
    if (q[k] == ' ') {
      endAns = k + SpaceRun(q + k, ansEnd - atAns - k);
      if (endAns + 1 >= ansEnd - atAns) break;
    }
    unsigned char a = q[endAns];
    if (!isCrOrLf(a)) break;
    if (outInWindow) {
      if (((endsOut >> endOut) & 1) == 0) break;
      at += endOut + 1 + (p[endOut] == 13 && p[endOut + 1] == 10);
    } else {
      unsigned char o = p[endOut];
      if (!isCrOrLf(o)) break;
      at += endOut + 1 + (o == 13 && p[endOut + 1] == 10);
    }
    atAns += endAns + 1 + (a == 13 && q[endAns + 1] == 10);
    ++lines;
  }
  i = at;
  j = atAns;
  lineNumber += lines;
}

}  // namespace linecheck

#endif
