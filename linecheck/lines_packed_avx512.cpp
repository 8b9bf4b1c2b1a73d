// Equal lines that differ as bytes, passed in bulk: each side is packed by
// windows of 64 bytes into what the comparison looks at (the LF of a CR LF
// and the spaces before a line end dropped, every CR written as an LF) with
// vpcompressb, and the packed bytes of the two sides are compared; where one
// side has nothing to drop (an answer in LF lines), only the other is packed,
// each window compared at once with the bytes it stands for. A window's line ends and trailing spaces come from its own masks,
// so no window waits on where the last line ended. The pass hands back at
// the last line end both sides agree on, before the first difference or
// anything it does not settle (a byte 26, a run of spaces it cannot see the
// end of, the blocks' ends); the exact path goes on from there. Only this
// file is compiled for AVX-512, and it is called only where the processor has it.
#include "lines_packed_avx512.h"

#if LINECHECK_AVX512_INSTANCE
#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

JUDGEKIT_BEGIN_AVX512

#include "trailing_spaces.h"

namespace linecheck {
namespace {

constexpr std::size_t Span = 64;

std::uint64_t Equal(__m512i x, char byte) { return _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8(byte)); }

__m512i Load(const unsigned char* p) { return _mm512_loadu_si512(p); }

unsigned Count(std::uint64_t bits) { return static_cast<unsigned>(__builtin_popcountll(bits)); }

// One side's round: its windows packed, with which bytes of each were kept,
// so that a place in the packed bytes can be found again in the side's own.
struct PackedSide {
  static constexpr std::size_t MaxWindows = 256;
  unsigned char bytes[MaxWindows * Span + Span];
  std::uint64_t kept[MaxWindows];  // bit i: byte i of window w, at from + 64 w, was kept
  std::size_t from, windows, length;
  bool stopped;  // a window could not be settled: the side's packed bytes end here
};

// The first byte that is not a space from `from`, or end when the bytes end first.
std::size_t PastSpaces(const unsigned char* base, std::size_t end, std::size_t from) {
  std::size_t k = from;
  while (end - k >= Span) {
    std::uint64_t others = ~Equal(Load(base + k), ' ');
    if (others != 0) return k + static_cast<unsigned>(__builtin_ctzll(others));
    k += Span;
  }
  while (k < end && base[k] == ' ') ++k;
  return k;
}

// The masks of a window.
struct Window {
  __m512i x;
  std::uint64_t crs, lfs, spaces, stops;  // stops: byte 26
  explicit Window(const unsigned char* p)
      : x(Load(p)), crs(Equal(x, 13)), lfs(Equal(x, 10)), spaces(Equal(x, ' ')), stops(Equal(x, 26)) {}
};

// The bytes of the window at base + at that the comparison keeps, from its
// masks and the next window's (afterCr: the byte before it is a CR); false
// when the window cannot be settled: a byte 26, or a run of spaces that
// reaches the bytes' end. runStop: where the run of spaces last measured
// ends, so that each window of a long run does not measure the rest again.
[[gnu::always_inline]] inline bool KeptBytes(const Window& window, const Window& next, const unsigned char* base,
                                             std::size_t end, std::size_t at, std::uint64_t afterCr,
                                             std::size_t& runStop, std::uint64_t& kept) {
  const std::uint64_t nextStops = ~next.spaces;
  bool runEnds;  // the run of spaces at the window's top, if any, leads to a line end
  if ((window.stops | (nextStops == 0)) != 0) [[unlikely]] {
    if (window.stops != 0) return false;
    if (runStop <= at + 2 * Span) runStop = PastSpaces(base, end, at + 2 * Span);
    if (runStop == end) return false;
    runEnds = base[runStop] == 13 || base[runStop] == 10;
  } else {
    runEnds = (((next.crs | next.lfs) >> __builtin_ctzll(nextStops)) & 1) != 0;
  }
  std::uint64_t dropped = window.lfs & ((window.crs << 1) | afterCr);
  if (~window.spaces == 0) [[unlikely]]
    dropped |= runEnds ? window.spaces : 0;
  else
    dropped |= TrailingSpaces(window.spaces, window.crs | window.lfs, runEnds);
  kept = ~dropped;
  return true;
}

// Packs windows of base[at..end) until `target` packed bytes, the round's
// windows run out, or a window cannot be settled. at is a line start with
// no LF of a CR LF before it. Each window needs the whole next one: it
// tells where the run of spaces at the window's top leads, and holds the
// LF of a CR at its top.
void Pack(PackedSide& side, const unsigned char* base, std::size_t end, std::size_t at, std::size_t target) {
  // In locals, stored once: the packed bytes' stores could alias the fields.
  std::size_t windows = 0, length = 0;
  bool stopped = true;
  side.from = at;
  std::uint64_t afterCr = 0;  // 1 when the byte before the window is a CR
  const __m512i lf = _mm512_set1_epi8(10);
  unsigned char* bytes = side.bytes;
  std::uint64_t* keptOf = side.kept;
  std::size_t runStop = 0;  // as KeptBytes keeps it
  if (end - at >= 2 * Span) {
    Window window(base + at);
    while (length < target && windows < PackedSide::MaxWindows) {
      if (end - at < 2 * Span) break;
      const Window next(base + at + Span);
      std::uint64_t kept;
      if (!KeptBytes(window, next, base, end, at, afterCr, runStop, kept)) break;
      _mm512_storeu_si512(bytes + length, _mm512_maskz_compress_epi8(kept, _mm512_mask_blend_epi8(window.crs, window.x, lf)));
      keptOf[windows] = kept;
      ++windows;
      length += Count(kept);
      afterCr = window.crs >> 63;
      at += Span;
      window = next;
    }
    stopped = length < target && windows < PackedSide::MaxWindows;
  }
  side.windows = windows;
  side.length = length;
  side.stopped = stopped;
}

// The offset in the side's bytes just past the line end that packed byte e
// stands for, its LF included when it is a CR LF.
std::size_t PastLineEnd(const PackedSide& side, const unsigned char* base, std::size_t e) {
  std::size_t w = 0, start = 0;
  for (;; ++w) {
    std::size_t count = Count(side.kept[w]);
    if (e < start + count) break;
    start += count;
  }
  std::uint64_t bit = _pdep_u64(std::uint64_t{1} << (e - start), side.kept[w]);
  std::size_t r = side.from + w * Span + static_cast<unsigned>(__builtin_ctzll(bit)) + 1;
  if (base[r - 1] == 13 && base[r] == 10) ++r;
  return r;
}

// What the packed bytes of a round agree on: the line ends before the
// first place they differ (lastEnd: the last of them, n when none).
struct Agreed {
  std::int64_t lines;
  std::size_t lastEnd;
  bool apart;  // they differ inside the n bytes
};

Agreed Compare(const unsigned char* p, const unsigned char* q, std::size_t n) {
  const __m512i lf = _mm512_set1_epi8(10);
  Agreed agreed{0, n, false};
  for (std::size_t k = 0; k < n; k += Span) {
    const __mmask64 valid = _bzhi_u64(~std::uint64_t{0}, static_cast<unsigned>(std::min(n - k, Span)));
    const __m512i x = _mm512_maskz_loadu_epi8(valid, p + k);
    const __m512i y = _mm512_maskz_loadu_epi8(valid, q + k);
    const std::uint64_t apart = _mm512_mask_cmpneq_epi8_mask(valid, x, y);
    std::uint64_t ends = _mm512_mask_cmpeq_epi8_mask(valid, x, lf);
    if (apart != 0) ends &= (apart & (~apart + 1)) - 1;
    if (ends != 0) {
      agreed.lines += Count(ends);
      agreed.lastEnd = k + 63 - static_cast<unsigned>(__builtin_clzll(ends));
    }
    if (apart != 0) {
      agreed.apart = true;
      break;
    }
  }
  return agreed;
}

// One side packed window by window (p, from pAt) against the other as it
// stands (q, from qAt), where that has nothing to drop or change: no buffer
// between them, each packed window compared with the bytes it stands for at
// once. Passes the lines agreed on, moving both cursors to the start of the
// pair after them; true when it stopped at a byte of q that needs packing.
bool PassPackedAgainstPlain(const unsigned char* p, std::size_t pEnd, std::size_t& pAt, const unsigned char* q,
                            std::size_t qEnd, std::size_t& qAt, std::int64_t& lineNumber) {
  const __m512i lf = _mm512_set1_epi8(10), cr = _mm512_set1_epi8(13), eof = _mm512_set1_epi8(26),
                space = _mm512_set1_epi8(' ');
  std::size_t at = pAt, r = qAt;
  std::size_t lastP = 0, lastQ = 0;  // the last line end agreed on, in each
  bool any = false, unclean = false;
  std::int64_t lines = 0;
  std::uint64_t afterCr = 0;  // 1 when the byte before the window is a CR
  std::size_t runStop = 0;    // as KeptBytes keeps it
  if (pEnd - at >= 2 * Span) {
    Window window(p + at);
    while (pEnd - at >= 2 * Span && qEnd - r > 2 * Span) {
      // A window of spaces alone, as in lines with long runs of trailing
      // spaces: the exact path passes those faster, a run at a time.
      if (~window.spaces == 0) break;
      const Window next(p + at + Span);
      std::uint64_t kept;
      if (!KeptBytes(window, next, p, pEnd, at, afterCr, runStop, kept)) break;
      const unsigned count = Count(kept);
      const __m512i packed = _mm512_maskz_compress_epi8(kept, _mm512_mask_blend_epi8(window.crs, window.x, lf));
      const __m512i y = Load(q + r);
      const std::uint64_t dirty = _mm512_cmpeq_epi8_mask(y, cr) | _mm512_cmpeq_epi8_mask(y, eof) |
                                  (_mm512_cmpeq_epi8_mask(y, space) & _mm512_cmpeq_epi8_mask(Load(q + r + 1), lf));
      const std::uint64_t apart = (_mm512_cmpneq_epi8_mask(packed, y) | dirty) & _bzhi_u64(~std::uint64_t{0}, count);
      std::uint64_t ends = window.crs | (window.lfs & kept);  // the window's line ends
      if (apart != 0) ends &= _pdep_u64(apart & (~apart + 1), kept) - 1;
      if (ends != 0) {
        const unsigned e = 63 - static_cast<unsigned>(__builtin_clzll(ends));
        lines += Count(ends);
        lastP = at + e;
        lastQ = r + Count(kept & (~std::uint64_t{0} >> (63 - e))) - 1;
        any = true;
      }
      if (apart != 0) {
        unclean = (dirty & apart & (~apart + 1)) != 0;
        break;
      }
      r += count;
      afterCr = window.crs >> 63;
      at += Span;
      window = next;
    }
  }
  if (any) {
    pAt = lastP + 1 + (p[lastP] == 13 && p[lastP + 1] == 10);
    qAt = lastQ + 1;
    lineNumber += lines;
  }
  return unclean;
}

// Whether a window of a side's bytes has anything to drop or change: a CR,
// or a space before an LF.
bool NeedsPacking(const unsigned char* base, std::size_t end, std::size_t at) {
  if (end - at <= Span) return true;
  const __m512i x = Load(base + at);
  return (Equal(x, 13) | (Equal(x, ' ') & (Equal(Load(base + at + 1), 10)))) != 0;
}

// Both sides packed, by rounds of windows from the cursors, then compared;
// a round ends at the last line end its packed bytes agree on, where the
// next begins. True when any pair passed.
bool PassBothPacked(const unsigned char* out, std::size_t outEnd, std::size_t& i, const unsigned char* ans,
                    std::size_t ansEnd, std::size_t& j, std::int64_t& lineNumber) {
  // The first round is short, so that a long line or an early difference
  // costs little; rounds grow while they pass.
  constexpr std::size_t MaxTarget = 8192;
  // Not on the stack: the checker may run on a small one. One run at a time.
  static PackedSide PackedOutput, PackedAnswer;
  PackedSide& o = PackedOutput;
  PackedSide& a = PackedAnswer;
  bool passed = false;
  for (std::size_t target = 512;; target = std::min(2 * target, MaxTarget)) {
    Pack(o, out, outEnd, i, target);
    Pack(a, ans, ansEnd, j, target);
    const std::size_t n = std::min(o.length, a.length);
    const Agreed agreed = Compare(o.bytes, a.bytes, n);
    if (agreed.lastEnd == n) break;
    i = PastLineEnd(o, out, agreed.lastEnd);
    j = PastLineEnd(a, ans, agreed.lastEnd);
    lineNumber += agreed.lines;
    passed = true;
    // Where a side's packed bytes end short of its target, it has no more.
    if (agreed.apart || (n == o.length && o.stopped) || (n == a.length && a.stopped)) break;
  }
  return passed;
}

}  // namespace

bool PassLinesPackedAvx512(const unsigned char* out, std::size_t outEnd, std::size_t& i, const unsigned char* ans,
                           std::size_t ansEnd, std::size_t& j, std::int64_t& lineNumber) {
  // Where one side has nothing to drop or change, only the other is packed,
  // until a byte of the first needs it too.
  const bool outputNeeds = NeedsPacking(out, outEnd, i), answerNeeds = NeedsPacking(ans, ansEnd, j);
  bool passed = false;
  if (!outputNeeds || !answerNeeds) {
    const std::size_t from = i;
    const bool unclean = outputNeeds || !answerNeeds ? PassPackedAgainstPlain(out, outEnd, i, ans, ansEnd, j, lineNumber)
                                                     : PassPackedAgainstPlain(ans, ansEnd, j, out, outEnd, i, lineNumber);
    passed = i != from;
    if (!unclean) return passed;
  }
  return PassBothPacked(out, outEnd, i, ans, ansEnd, j, lineNumber) || passed;
}

}  // namespace linecheck

JUDGEKIT_END_AVX512

#endif
