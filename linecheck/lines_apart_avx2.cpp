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
JUDGEKIT_BEGIN_AVX2

#include "avx2_vectors.h"

#include "lines_apart.h"
#include "trailing_spaces.h"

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

// The masks of 64 bytes of the output: bit i for byte i.
struct OutputWindow {
  __m256i x0, x1;
  std::uint64_t crs, lfs, spaces;
  static std::uint64_t Bits(__m256i low, __m256i high) {
    return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(low))} |
           std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
  }
  explicit OutputWindow(const unsigned char* p)
      : x0(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))),
        x1(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32))) {
    const __m256i cr = _mm256_set1_epi8(13), lf = _mm256_set1_epi8(10), space = _mm256_set1_epi8(' ');
    crs = Bits(_mm256_cmpeq_epi8(x0, cr), _mm256_cmpeq_epi8(x1, cr));
    lfs = Bits(_mm256_cmpeq_epi8(x0, lf), _mm256_cmpeq_epi8(x1, lf));
    spaces = Bits(_mm256_cmpeq_epi8(x0, space), _mm256_cmpeq_epi8(x1, space));
  }
};

// 0xFF in byte i for bit i of bits.
__m256i BitsToBytes(std::uint32_t bits) {
  const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2,
                                          2, 3, 3, 3, 3, 3, 3, 3, 3);
  const __m256i select = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ULL));
  __m256i v = _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(bits)), spread);
  return _mm256_cmpeq_epi8(_mm256_and_si256(v, select), select);
}

// Bit i set when output byte i of these 32, its CR taken as an LF, equals
// the answer byte it stands for once the dropped output bytes are taken out.
// Each 16-byte lane has its own load of the answer, at answerLow and
// answerHigh; the bytes of a lane are moved into place by one shuffle.
__m256i AsLf(__m256i x) {
  return _mm256_xor_si256(x, _mm256_and_si256(_mm256_cmpeq_epi8(x, _mm256_set1_epi8(13)), _mm256_set1_epi8(13 ^ 10)));
}

std::uint32_t SameAsAnswer(__m256i x, std::uint32_t dropped, const unsigned char* answerLow,
                           const unsigned char* answerHigh) {
  const __m256i one = _mm256_sub_epi8(_mm256_setzero_si256(), BitsToBytes(dropped));
  __m256i before = _mm256_add_epi8(one, _mm256_slli_si256(one, 1));  // dropped up to each byte
  before = _mm256_add_epi8(before, _mm256_slli_si256(before, 2));
  before = _mm256_add_epi8(before, _mm256_slli_si256(before, 4));
  before = _mm256_add_epi8(before, _mm256_slli_si256(before, 8));
  const __m256i place = _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5,
                                         6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  // A kept byte's place in its lane's answer bytes: its own less the
  // dropped bytes before it (a dropped byte's is not used).
  const __m256i index = _mm256_add_epi8(_mm256_sub_epi8(place, before), one);
  const __m256i answer = _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(answerLow))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(answerHigh)), 1);
  return static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(AsLf(x), _mm256_shuffle_epi8(answer, index))));
}

}  // namespace

void PassLinesWideAvx2(const unsigned char* out, std::size_t outEnd, std::size_t& i, const unsigned char* ans,
                       std::size_t ansEnd, std::size_t& j, std::int64_t& lineNumber) {
  constexpr std::size_t Span = 64;
  std::size_t at = i, atAns = j;  // the window in the output, and where it starts in the answer
  std::int64_t lines = 0;
  // The last window where pairs passed, as the loop saw it; where its last
  // pair ends is worked out once, after the loop.
  struct Passed {
    std::size_t at, atAns;
    std::uint64_t ends, dropped, crs, lfs;  // ends: of the pairs passed there
    bool nextLf;  // the next window begins with an LF
  } last{};
  bool passedAny = false;
  if (outEnd - at < 2 * Span) return;
  OutputWindow window(out + at);
  std::uint64_t afterCr = 0;  // 1 when the byte before the window is a CR
  while (outEnd - at >= 2 * Span && ansEnd - atAns >= Span && ~window.spaces != 0) {
    // The next window is looked at first: whether the last line end's LF
    // and the top run of spaces belong to this window's lines.
    const OutputWindow next(out + at + Span);
    std::uint64_t nextStops = ~next.spaces;
    if (nextStops == 0) break;
    bool runEnds = (((next.crs | next.lfs) >> __builtin_ctzll(nextStops)) & 1) != 0;
    std::uint64_t lfsOfCrs = window.lfs & ((window.crs << 1) | afterCr);
    std::uint64_t ends = window.crs | (window.lfs & ~lfsOfCrs);
    std::uint64_t dropped = lfsOfCrs | TrailingSpaces(window.spaces, window.crs | window.lfs, runEnds);
    const unsigned char* q = ans + atAns;
    std::uint64_t same;
    if (dropped == 0) {
      same = OutputWindow::Bits(_mm256_cmpeq_epi8(AsLf(window.x0), Load(q)),
                                _mm256_cmpeq_epi8(AsLf(window.x1), Load(q + 32)));
    } else {
      std::uint64_t low = dropped & 0xFFFFFFFFu, high = dropped >> 32;
      unsigned drop16 = Count(dropped & 0xFFFF), drop32 = Count(low), drop48 = Count(dropped & 0xFFFFFFFFFFFFull);
      same = std::uint64_t{SameAsAnswer(window.x0, static_cast<std::uint32_t>(low), q, q + 16 - drop16)} |
             std::uint64_t{SameAsAnswer(window.x1, static_cast<std::uint32_t>(high), q + 32 - drop32,
                                        q + 48 - drop48)}
                 << 32;
    }
    std::uint64_t differ = ~same & ~dropped;
    std::uint64_t passed = differ == 0 ? ends : ends & ((std::uint64_t{1} << __builtin_ctzll(differ)) - 1);
    if (passed != 0) {
      lines += Count(passed);
      last = {at, atAns, passed, dropped, window.crs, window.lfs, (next.lfs & 1) != 0};
      passedAny = true;
    }
    // At a difference the lines are judged one by one; where nothing was
    // dropped and no line ended in a CR the common pass is faster.
    if (differ != 0 || (window.crs | dropped) == 0) break;
    afterCr = window.crs >> 63;
    atAns += Span - Count(dropped);
    at += Span;
    window = next;
  }
  if (!passedAny) return;
  // Past the last pair's line end; a CR's LF may be the next window's first byte.
  unsigned e = 63 - static_cast<unsigned>(__builtin_clzll(last.ends));
  bool crLf = ((last.crs >> e) & 1) != 0 && (e == 63 ? last.nextLf : ((last.lfs >> (e + 1)) & 1) != 0);
  i = last.at + e + 1 + crLf;
  j = last.atAns + e - Count(last.dropped & ((std::uint64_t{1} << e) - 1)) + 1;
  lineNumber += lines;
}

void PassLinesEndingApartAvx2(const unsigned char* out, std::size_t outEnd, std::size_t& i,
                              const unsigned char* ans, std::size_t ansEnd, std::size_t& j,
                              std::int64_t& lineNumber) {
  PassLinesEndingApartWith<Avx2Window>(out, outEnd, i, ans, ansEnd, j, lineNumber);
}

}  // namespace linecheck

JUDGEKIT_END_AVX2

#endif
