// Equal lines that differ as bytes, passed in bulk: each side is packed by
// windows of 64 bytes into what the comparison looks at (the LF of a CR LF
// and the spaces before a line end dropped, every CR written as an LF) with
// vpcompressb, and the packed bytes of the two sides are compared; where one
// side has nothing to drop (an answer in LF lines), only the other is packed,
// each window compared at once with the bytes it stands for. A window's
// line ends and trailing spaces come from its own masks, so no window
// waits on where the last line ended; only a run of trailing spaces that
// goes on well past a window is passed at once, the next window beginning
// at its line end. The pass hands back at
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

namespace linecheck {
// Named, around an unnamed one: the single-file form of the program puts
// every source in one unit, beside the AVX2 instances' names.
namespace packed512 {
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

bool IsLineEnd(unsigned char byte) { return byte == 13 || byte == 10; }

// The masks of a window.
struct Window {
  __m512i x;
  std::uint64_t crs, lfs, spaces, stops;  // stops: byte 26
  bool allSpaces;
  bool leads;  // its first byte that is not a space is a CR or an LF
  explicit Window(const unsigned char* p)
      : x(Load(p)),
        crs(Equal(x, 13)),
        lfs(Equal(x, 10)),
        spaces(Equal(x, ' ')),
        stops(Equal(x, 26)),
        allSpaces(~spaces == 0),
        leads(((crs | lfs) & _blsi_u64(~spaces)) != 0) {}
};

// The spaces from which only spaces lead to a line end (a bit of ends); the
// run at the window's top leads to one when runEnds. Without a loop, for
// lines that end in spaces are the usual case here: adding each run's
// lowest bit carries into the byte just above the run, which tells whether
// the run leads to a line end, and adding the lowest bits of the runs that
// do clears exactly those runs.
std::uint64_t TrailingSpaces(std::uint64_t spaces, std::uint64_t ends, bool runEnds) {
  // At once where no run of spaces reaches past the window to a line end
  // and every run before one is one space or none, as in most files: a
  // branch that goes the same way window after window there, and in files
  // with longer runs.
  if ((spaces >> 63 & runEnds) == 0) {
    const std::uint64_t before = spaces & (ends >> 1);
    if ((before & (spaces << 1)) == 0) return before;
  }
  const std::uint64_t lowest = spaces & ~(spaces << 1);
  const std::uint64_t above = spaces + lowest;  // the top run's carry leaves the window
  std::uint64_t ending = _pext_u64(ends, above);  // bit k: run k leads to a line end
  ending |= std::uint64_t{runEnds && (spaces >> 63) != 0} << Count(above);
  return spaces & ~(spaces + _pdep_u64(ending, lowest));
}

// The bytes of the window at base + at that the comparison keeps, from its
// masks and the next two windows' (afterCr: the byte before it is a CR);
// false when the window cannot be settled: a byte 26, or a run of spaces
// that reaches the bytes' end. Two windows ahead settle runs of spaces
// shorter than 65 bytes past the window without a branch; a longer run is
// measured, and runStop is where the run last measured ends, so that each
// window of a long run does not measure the rest again.
[[gnu::always_inline]] inline bool KeptBytes(const Window& window, const Window& next, const Window& afterNext,
                                             const unsigned char* base, std::size_t end, std::size_t at,
                                             std::uint64_t afterCr, std::size_t& runStop, std::uint64_t& kept) {
  if (window.stops != 0) [[unlikely]]
    return false;
  bool runEnds;  // the run of spaces at the window's top, if any, leads to a line end
  // One test of the masks: the compiler makes two branches of two flags.
  if ((next.spaces & afterNext.spaces) == ~std::uint64_t{0}) [[unlikely]] {
    if (runStop <= at + 3 * Span) runStop = PastSpaces(base, end, at + 3 * Span);
    if (runStop == end) return false;
    runEnds = IsLineEnd(base[runStop]);
  } else {
    // Not a choice between the two: which it is varies from window to
    // window as line lengths do, and a branch on it is mispredicted.
    runEnds = next.leads | (next.allSpaces & afterNext.leads);
  }
  kept = ~((window.lfs & ((window.crs << 1) | afterCr)) |
           TrailingSpaces(window.spaces, window.crs | window.lfs, runEnds));
  return true;
}

// Packs windows of base[at..end) until `target` packed bytes, the round's
// windows run out, or a window cannot be settled. at is a line start with
// no LF of a CR LF before it. Each window needs the next two whole: they
// tell where the run of spaces at the window's top leads, and the next
// holds the LF of a CR at its top.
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
  if (end - at >= 3 * Span) {
    Window window(base + at), next(base + at + Span);
    while (length < target && windows < PackedSide::MaxWindows) {
      if (end - at < 3 * Span) break;
      const Window afterNext(base + at + 2 * Span);
      std::uint64_t kept;
      if (!KeptBytes(window, next, afterNext, base, end, at, afterCr, runStop, kept)) break;
      _mm512_storeu_si512(bytes + length, _mm512_maskz_compress_epi8(kept, _mm512_mask_blend_epi8(window.crs, window.x, lf)));
      keptOf[windows] = kept;
      ++windows;
      length += Count(kept);
      afterCr = window.crs >> 63;
      at += Span;
      window = next;
      next = afterNext;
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

// The last byte of base[from, to) that is an LF, or a CR too when crToo;
// there is one.
std::size_t LastLineEnd(const unsigned char* base, std::size_t from, std::size_t to, bool crToo) {
  std::size_t k = to;
  while (k - from >= Span) {
    const __m512i x = Load(base + k - Span);
    const std::uint64_t found = Equal(x, 10) | (crToo ? Equal(x, 13) : 0);
    if (found != 0) return k - Span + 63 - static_cast<unsigned>(__builtin_clzll(found));
    k -= Span;
  }
  while (base[k - 1] != 10 && !(crToo && base[k - 1] == 13)) --k;
  return k - 1;
}

// One side packed window by window (p, from pAt) against the other as it
// stands (q, from qAt), where that has nothing to drop or change: no buffer
// between them, each packed window compared with the bytes it stands for at
// once. Passes the lines agreed on, moving both cursors to the start of the
// pair after them; true when it stopped at a byte of q that needs packing.
//
// Lean, since a window is all the loop does: a window's masks are made
// once; the windows after it give only their spaces, and only where a run
// of spaces reaches the window's top, for where it leads; nothing is kept
// of the windows passed but the count of their line ends, the last of
// which is found again at the end.
// Packed bytes never hold a CR, a byte 26 or a space before an LF, so a q
// byte that needs packing is always apart from them, and is looked for
// only at the first byte apart.
bool PassPackedAgainstPlain(const unsigned char* p, std::size_t pEnd, std::size_t& pAt, const unsigned char* q,
                            std::size_t qEnd, std::size_t& qAt, std::int64_t& lineNumber) {
  if (pEnd - pAt < 3 * Span || qEnd - qAt <= 2 * Span) return false;
  const __m512i lf = _mm512_set1_epi8(10);
  constexpr std::uint64_t All = ~std::uint64_t{0};
  const std::size_t atLast = pEnd - 3 * Span, rLimit = qEnd - 2 * Span;
  std::size_t at = pAt, r = qAt;
  std::int64_t lines = 0;
  std::uint64_t afterCr = 0;  // 1 when the byte before the window is a CR
  std::size_t runStop = 0;    // where the run of spaces last measured ends, as in KeptBytes
  // Where the pass stopped at a difference inside a window: the line ends
  // agreed on there, and which of the window's bytes were kept.
  std::uint64_t stopEnds = 0, stopKept = 0;
  bool unclean = false;
  while (at <= atLast && r < rLimit) {
    const __m512i x = Load(p + at);
    const std::uint64_t spaces = Equal(x, ' '), crs = Equal(x, 13), lfs = Equal(x, 10), stops = Equal(x, 26);
    if (stops != 0) [[unlikely]]
      break;
    // Where a space is the window's last byte: the first byte past the
    // window that is not a space, and whether it ends a line; then the run
    // of spaces at the window's top is dropped to there. Only then, as in
    // most windows of a file either no run reaches the top or one does.
    bool runEnds = false, jump = false;
    std::size_t past = 0;
    if ((spaces >> 63) != 0) {
      const std::uint64_t nextSpaces = Equal(Load(p + at + Span), ' ');
      if (nextSpaces == All) [[unlikely]] {
        const std::uint64_t spaces2 = Equal(Load(p + at + 2 * Span), ' ');
        if (spaces2 == All) {
          if (runStop <= at + 3 * Span) runStop = PastSpaces(p, pEnd, at + 3 * Span);
          if (runStop == pEnd) break;
          past = runStop;
        } else {
          past = at + 2 * Span + static_cast<unsigned>(__builtin_ctzll(~spaces2));
        }
      } else {
        past = at + Span + static_cast<unsigned>(__builtin_ctzll(~nextSpaces));
      }
      runEnds = IsLineEnd(p[past]);
      // Past a run of trailing spaces at once, where it goes on well into
      // the next window: lines that end in more spaces than a window holds
      // take a window each, not two or more. Short runs go on by the
      // window: the jump waits on where the run ends.
      jump = runEnds && (nextSpaces & 0xFFFF) == 0xFFFF;
    }
    const std::uint64_t kept = ~((lfs & ((crs << 1) | afterCr)) | TrailingSpaces(spaces, crs | lfs, runEnds));
    const unsigned count = Count(kept);
    // Kept bytes that are the window's first ones need no packing, as in
    // a window that begins a line and ends in the line's trailing spaces.
    const __m512i asLf = _mm512_mask_blend_epi8(crs, x, lf);
    const __m512i packed = (kept & (kept + 1)) == 0 ? asLf : _mm512_maskz_compress_epi8(kept, asLf);
    const std::uint64_t apart = _mm512_mask_cmpneq_epi8_mask(_bzhi_u64(All, count), packed, Load(q + r));
    const std::uint64_t ends = crs | (lfs & kept);  // the window's line ends
    if (apart != 0) [[unlikely]] {
      stopEnds = ends & (_pdep_u64(apart & (~apart + 1), kept) - 1);
      stopKept = kept;
      const std::size_t a = r + static_cast<unsigned>(__builtin_ctzll(apart));
      unclean = q[a] == 13 || q[a] == 26 || (q[a] == ' ' && q[a + 1] == 10) ||
                (a > qAt && q[a - 1] == ' ' && q[a] == 10);
      break;
    }
    lines += Count(ends);
    r += count;
    if (jump) {
      at = past;
      afterCr = 0;
    } else {
      at += Span;
      afterCr = crs >> 63;
    }
  }
  if (stopEnds != 0) {
    const unsigned e = 63 - static_cast<unsigned>(__builtin_clzll(stopEnds));
    const std::size_t lastP = at + e;
    pAt = lastP + 1 + (p[lastP] == 13 && p[lastP + 1] == 10);
    qAt = r + Count(stopKept & (All >> (63 - e)));
    lineNumber += lines + Count(stopEnds);
  } else if (lines != 0) {
    // Every line end before the window at `at` was agreed on.
    const std::size_t lastP = LastLineEnd(p, pAt, at, true);
    pAt = lastP + 1 + (p[lastP] == 13 && p[lastP + 1] == 10);
    qAt = LastLineEnd(q, qAt, r, false) + 1;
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
}  // namespace packed512

bool PassLinesPackedAvx512(const unsigned char* out, std::size_t outEnd, std::size_t& i, const unsigned char* ans,
                           std::size_t ansEnd, std::size_t& j, std::int64_t& lineNumber) {
  // Where one side has nothing to drop or change, only the other is packed,
  // until a byte of the first needs it too.
  using packed512::NeedsPacking, packed512::PassPackedAgainstPlain;
  const bool outputNeeds = NeedsPacking(out, outEnd, i), answerNeeds = NeedsPacking(ans, ansEnd, j);
  bool passed = false;
  if (!outputNeeds || !answerNeeds) {
    const std::size_t from = i;
    const bool unclean = outputNeeds || !answerNeeds ? PassPackedAgainstPlain(out, outEnd, i, ans, ansEnd, j, lineNumber)
                                                     : PassPackedAgainstPlain(ans, ansEnd, j, out, outEnd, i, lineNumber);
    passed = i != from;
    if (!unclean) return passed;
  }
  return packed512::PassBothPacked(out, outEnd, i, ans, ansEnd, j, lineNumber) || passed;
}

}  // namespace linecheck

JUDGEKIT_END_AVX512

#endif
