// The pass over close numbers (close_numbers.h) with 64-byte vectors: each
// window begins at the last whitespace of the one before, so that every
// token in it before its own last whitespace is whole, and is decided by
// the window's masks alone, nothing handed from one window to the next but
// where it begins; the differences of a window's tokens are made at once,
// each token's last 8 bytes gathered into a 64-bit lane (vpcompressb of the
// ends, vpermb, vpermt2b), so that no window branches on its tokens. Where
// the next window begins is read off the masks of bytes up to 32 of this
// window and of the 64 bytes after it, loaded apart, so that it waits on no
// load made at the place it finds. It takes what PlainWindowTails would, or
// less, tested at each token's end by carries through the mask of tokens,
// and the rest window by window as PassCloseNumbers does; it counts what it
// passes as it goes. The loop, about 93 instructions a window, is bound by
// their count more than by the wait from one window to the next: masks
// loaded a window further ahead, which take the loads off that wait, were
// no quicker, and logic in mask registers (kor, kortest) slower. Windows at
// a fixed step, with carries from one to the next, and windows of 128
// bytes were measured no quicker and slower: their masks' words outnumber
// the registers.
// close_numbers.h is included before the AVX-512 region, so that its inline
// functions stay the portable pass's own, which this file calls or inlines.
// Only this file is compiled for AVX-512, and close_numbers.cpp calls it
// only where the processor has it.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "close_numbers.h"
#include "streams/avx512_target.h"

#if JUDGEKIT_AVX512_INSTANCES
#include <immintrin.h>

JUDGEKIT_BEGIN_AVX512

namespace tokencheck {
// Named, around an unnamed one: the single-file form of the program puts
// every source in one unit, beside the AVX2 instance's names.
namespace close512 {
namespace {

// 0 to 63; lane k / 8; 56 + k % 8: the byte places a token's last 8 bytes
// are gathered from, as offsets from its end modulo 64, the first (the most
// significant digit) lowest. And the bytes below 32 that are not
// whitespace, marked by their low 6 bits.
struct GatherTable {
  alignas(64) unsigned char lanes[64], tokenOf[64], forward[64], controls[64];
  constexpr GatherTable() : lanes{}, tokenOf{}, forward{}, controls{} {
    for (unsigned k = 0; k < 64; ++k) {
      controls[k] = k < 9 || (k > 13 && k < 32);
      lanes[k] = static_cast<unsigned char>(k);
      tokenOf[k] = static_cast<unsigned char>(k / 8);
      forward[k] = static_cast<unsigned char>(56 + k % 8);
    }
  }
};
constexpr GatherTable Gather;

__m512i Load(const unsigned char* p) { return _mm512_loadu_si512(p); }

// The unmasked forms of these take an undefined vector for their masked-off
// lanes, which gcc 12 warns of as uninitialised; with every lane kept the
// zeroing forms are the same instructions.
constexpr __mmask64 Every = ~__mmask64{0};
__m512i Permute(__m512i index, __m512i bytes) { return _mm512_maskz_permutexvar_epi8(Every, index, bytes); }

// An opaque copy of a constant, which the compiler then keeps in a
// register rather than making it again inside the loop.
__m512i Held(__m512i c) {
  asm("" : "+v"(c));
  return c;
}
__m256i Held(__m256i c) {
  asm("" : "+v"(c));
  return c;
}

// Whitespace lanes of a vector.
std::uint64_t SpacesOf(__m512i x) {
  return _mm512_cmple_epu8_mask(_mm512_sub_epi8(x, _mm512_set1_epi8(9)), _mm512_set1_epi8(4)) |
         _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8(32));
}

// The tokens that start and the line feeds in p[0..n), n < 64, with 64
// bytes at hand; p[0] starts a token when it is one and spaceBefore (1 or 0).
CloseCounts CountsBelow(const unsigned char* p, unsigned n, std::uint64_t spaceBefore) {
  const __m512i x = Load(p);
  const std::uint64_t spaces = SpacesOf(x), below = _bzhi_u64(~std::uint64_t{0}, n);
  const std::uint64_t starts = ~spaces & (spaces << 1 | spaceBefore) & below;
  const std::uint64_t lineFeeds = _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8('\n')) & below;
  return CloseCounts{__builtin_popcountll(starts), __builtin_popcountll(lineFeeds), true};
}

struct WindowsStop {
  std::size_t passed;  // up to the last whitespace of the windows taken
  bool refused;        // a window was not taken, rather than the bytes at hand ending
  CloseCounts counts;  // in the bytes passed
};

// PassCloseNumbers' windows from out and ans, at whitespace, over the size
// bytes at hand on both sides: each token before a window's last whitespace
// whole in it, tested at its end (the whitespace after it) by the window's
// masks, with no branch on its tokens. The rule of PlainWindowTails, every
// token that differs with the given count of fraction digits (at most 14,
// its bound wider than the margin), or stricter: a token with two full
// stops anywhere in the window refuses it. Short where that count is below
// 7, so that the full stop does not make the token 8 bytes long.
template <bool Short>
WindowsStop PassWindows(const CloseNumberBounds& bounds, unsigned fraction, const unsigned char* out,
                        const unsigned char* ans, std::size_t size) {
  const __m512i zero = Held(_mm512_set1_epi8('0')), nine = Held(_mm512_set1_epi8(9)),
                blank = Held(_mm512_set1_epi8(32)), point = Held(_mm512_set1_epi8('.')),
                lineFeed = Held(_mm512_set1_epi8('\n')), zeros = Held(_mm512_setzero_si512());
  const __m512i controls = Load(Gather.controls), lanes = Load(Gather.lanes), tokenOf = Load(Gather.tokenOf),
                forward = Load(Gather.forward);
  const __m512i tenOne = Held(_mm512_set1_epi16(0x010A)), hundredOne = Held(_mm512_set1_epi32(0x00010064));
  const __m256i tenThousandOne = Held(_mm256_set1_epi32(0x00012710));
  // Each difference strictly inside the bound less the margin: plus
  // bound - 1, below 2 * bound - 1.
  const std::int64_t bound = static_cast<std::int64_t>(bounds.absoluteUnits[fraction] - bounds.margins[15]);
  // Every difference is below 10^8 in size, so that a wider bound is
  // 10^8, and the sums fit in 32 bits.
  const std::int32_t bound32 = static_cast<std::int32_t>(std::min<std::int64_t>(bound, 100000000));
  const __m256i bias = Held(_mm256_set1_epi32(bound32 - 1)), width = Held(_mm256_set1_epi32(2 * bound32 - 1));
  const unsigned pointShift = fraction + 1;
  std::uint64_t tokenCount = 0, lineCount = 0;
  const unsigned char* p = out;
  const std::ptrdiff_t apart = ans - out;  // one pointer for both sides: fewer registers
  // The window at p, whose bytes up to 32 are low32 and whose last
  // whitespace is at last: false where it is not taken, else p moved there.
  // Bytes up to 32 that are not whitespace are refused with the window, so
  // that where it is taken they are its whitespace. The constants are
  // copied in, not referred to, so that they stay in registers.
  auto window = [=, &p, &tokenCount, &lineCount](std::uint64_t low32, unsigned last) {
    const __m512i x = Load(p), y = Load(p + apart);
    const std::uint64_t alike = _mm512_cmpeq_epi8_mask(x, y);
    // The bytes up to 32 as whitespace, each checked below to be one: the
    // controls among them marked by one permute, where whitespace would
    // take two compares and two moves from mask registers. Bytes past 63
    // marked too are not digits, full stops or whitespace.
    const std::uint64_t spaces = low32;
    const __m512i marked = Permute(x, controls);
    const std::uint64_t notSpaces = _mm512_test_epi8_mask(marked, marked);
    const std::uint64_t points = _mm512_cmpeq_epi8_mask(x, point);
    // Digits on both sides: the larger of the two bytes' places above '0'
    // at most 9. One compare, where a mask of each side's digits would
    // take two and a move of each from its mask register.
    const std::uint64_t digits =
        _mm512_cmple_epu8_mask(_mm512_max_epu8(_mm512_sub_epi8(x, zero), _mm512_sub_epi8(y, zero)), nine);
    const std::uint64_t tokens = ~spaces, differ = ~alike;
    // Digits on both sides, or full stops and whitespace alike, only; some
    // whitespace past the window's first byte.
    // One expression: with the test named apart, gcc 12 laid the loop out
    // otherwise, and it was measured slower.
    if (low32 <= 1 || ((digits | ((points | spaces) & alike)) & ~notSpaces) != ~std::uint64_t{0})
      return false;
    // Both sides digits where they differ: each byte's difference is that
    // of its digits, -9 to 9, and 0 where they are alike.
    const __m512i differences = _mm512_sub_epi8(x, y);
    // Runs of ones in the mask of tokens, each a token; a bit added to a
    // run carries to the whitespace after it. The window begins at
    // whitespace, so that no carry comes from before it.
    const std::uint64_t carried = ((tokens + differ) ^ tokens) ^ differ;  // (k, e] of each token that differs
    const std::uint64_t ends = carried & spaces;
    // Full stops added to the tokens: a token's first carries to the
    // whitespace after it and clears the ones between, so that a second
    // is added where there is none. In a window whose tokens have one,
    // the sum is each token's integer part in ones, its full stop and
    // fraction in zeros, the whitespace after it one.
    const std::uint64_t pointCarry = tokens + points;
    // The full stop fraction + 1 bytes before each end, added to the
    // tokens, carries to that end where it is the token's own, with no
    // whitespace between. An end may be carried to from a full stop of its
    // token that is fraction + 1 bytes before a later end, but then the
    // highest end not carried to from its own is carried to from none:
    // where every end is, each is from its own.
    const std::uint64_t pointsAt = (ends >> pointShift) & points;
    const std::uint64_t pointed = tokens + pointsAt;
    // A token with two full stops; a tail of more than 8 bytes; a token
    // that differs whose full stop is not fraction + 1 bytes before its
    // end.
    std::uint64_t wrong = (pointCarry & points) | (ends & (carried << 8 | ~pointed));
    if constexpr (Short) {
      // A full stop in a tail; a token shorter than 8 or longer than 15
      // bytes, by runs of 8 and 16 bytes of tokens.
      const std::uint64_t runs2 = tokens & tokens << 1, runs4 = runs2 & runs2 << 2, runs8 = runs4 & runs4 << 4,
                          runs16 = runs8 & runs8 << 8;
      wrong |= (carried & points << 1) | (ends & (~(runs8 << 1) | runs16 << 1));
    } else {
      // With 7 fraction digits or more, the full stop makes each token that
      // differs 8 bytes long at least, and is before the tail, whose bytes
      // differ. A token longer than 15 bytes has the byte 16 before its end
      // in its integer part, whose ones in pointCarry carry it to the full
      // stop; it is never in the integer part of the token before, which
      // ends more than 7 bytes before the full stop.
      wrong |= (pointCarry + ((ends >> 16) & tokens)) & pointsAt;
    }
    if (wrong != 0) return false;
    // EightPlacesValue at each end, less 99999999: each end's 8 bytes
    // before it gathered into a 64-bit lane, the first the most
    // significant; folded two, four and eight digits at a time by
    // multiply-adds, signed. At most 8 ends, as each token that differs is
    // 8 bytes long at least, so that each end is 8 or more: its lane's
    // places, the end plus 56 to 63, are past 63 and taken from the
    // differences, where those of a lane with no end (compressed to 0) are
    // below 64 and taken from zeros, a difference of 0, within.
    const __m512i endsAt = _mm512_maskz_compress_epi8(ends, lanes);
    const __m512i spread = Permute(tokenOf, endsAt);
    const __m512i tails = _mm512_permutex2var_epi8(zeros, _mm512_add_epi8(spread, forward), differences);
    const __m512i pairs = _mm512_maddubs_epi16(tenOne, tails);      // 10, 1: -99 to 99
    const __m512i fours = _mm512_madd_epi16(pairs, hundredOne);     // 100, 1: -9999 to 9999
    // 10000, 1 on the two halves, narrowed to 16 bits: -99999999 to 99999999.
    const __m256i values = _mm256_madd_epi16(_mm512_maskz_cvtepi32_epi16(0xFFFF, fours), tenThousandOne);
    if (_mm256_cmpge_epu32_mask(_mm256_add_epi32(values, bias), width) != 0) return false;
    // The tokens, by the whitespace after each, up to the last whitespace,
    // past which there is none; the line feeds before it. Every whitespace
    // is alike, so that the answer has the same line feeds.
    tokenCount += static_cast<std::uint64_t>(__builtin_popcountll(spaces & tokens << 1));
    lineCount +=
        static_cast<std::uint64_t>(__builtin_popcountll(_bzhi_u64(_mm512_cmpeq_epi8_mask(x, lineFeed), last)));
    p += last;
    return true;
  };
  // 63 ^ clz: the highest bit's place, which the compiler takes for bsr.
  // Never of 0: each window begins at a byte up to 32, where the pass
  // began or at the last of the window before, so that bit 0 is set.
  auto highest = [](std::uint64_t bits) { return 63u ^ static_cast<unsigned>(__builtin_clzll(bits)); };
  bool refused = false;
  if (size >= 128) {
    // The next window's bytes up to 32 from this one's and from the 64
    // bytes after it, loaded while this window is tested.
    std::uint64_t low32 = _mm512_cmple_epu8_mask(Load(p), blank);
    for (const unsigned char* const stop = out + size - 128; p <= stop;) {
      const std::uint64_t after = _mm512_cmple_epu8_mask(Load(p + 64), blank);
      const unsigned last = highest(low32);
      const std::uint64_t next = low32 >> last | after << 1 << (63 - last);
      if (!window(low32, last)) {
        refused = true;
        break;
      }
      low32 = next;
    }
  }
  if (!refused) {
    for (const unsigned char* const stop = out + size - 64; p <= stop;) {
      const std::uint64_t low32 = _mm512_cmple_epu8_mask(Load(p), blank);
      if (!window(low32, highest(low32))) {
        refused = true;
        break;
      }
    }
  }
  return WindowsStop{static_cast<std::size_t>(p - out), refused,
                     CloseCounts{static_cast<std::int64_t>(tokenCount), static_cast<std::int64_t>(lineCount), true}};
}

// The count of fraction digits of the first token that differs in the 64
// bytes at out and ans, from its first difference to the whitespace after
// it and its last full stop before; 64 where that is not seen. The windows
// test it on every token.
unsigned FractionAhead(const unsigned char* out, const unsigned char* ans) {
  constexpr std::uint64_t All = ~std::uint64_t{0};
  const __m512i x = Load(out), y = Load(ans);
  const std::uint64_t differ = ~_mm512_cmpeq_epi8_mask(x, y);
  const std::uint64_t spaces = _mm512_cmple_epu8_mask(_mm512_sub_epi8(x, _mm512_set1_epi8(9)), _mm512_set1_epi8(4)) |
                               _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8(32));
  if (differ == 0) return 64;
  const std::uint64_t after = spaces & (All << __builtin_ctzll(differ));
  if (after == 0) return 64;
  const unsigned end = static_cast<unsigned>(__builtin_ctzll(after));
  const std::uint64_t points = _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8('.')) & ~(All << end);
  return points == 0 ? 64 : end - 1 - (63u - static_cast<unsigned>(__builtin_clzll(points)));
}

}  // namespace
}  // namespace close512

bool PassCloseNumbersAvx512(const CloseNumberBounds& bounds, const unsigned char* out, std::size_t outEnd,
                            std::size_t& i, const unsigned char* ans, std::size_t ansEnd, std::size_t& j,
                            CloseCounts& counts) {
  // The cursors kept in registers: the bytes read might be them, to the
  // compiler, which would store and load them again for every window.
  std::size_t at = i, atAnswer = j;
  // The tokens and line feeds of the bytes each step passes, whose
  // whitespace is alike on both sides.
  counts = CloseCounts{0, 0, true};
  auto count = [&](const CloseCounts& passed) {
    counts.tokens += passed.tokens;
    counts.lineFeeds += passed.lineFeeds;
  };
  while (at >= 16 && atAnswer >= 16 && outEnd - at >= close::Window && ansEnd - atAnswer >= close::Window) {
    // The windows begin at whitespace; at a token's start, where the pass
    // begins, the first window is the one below.
    const unsigned fraction = close512::FractionAhead(out + at, ans + atAnswer);
    if (plain::IsSpace(out[at]) && fraction <= 14 && bounds.absoluteUnits[fraction] > bounds.margins[15]) {
      const std::size_t size = std::min(outEnd - at, ansEnd - atAnswer);
      const close512::WindowsStop windows =
          fraction < 7 ? close512::PassWindows<true>(bounds, fraction, out + at, ans + atAnswer, size)
                       : close512::PassWindows<false>(bounds, fraction, out + at, ans + atAnswer, size);
      count(windows.counts);
      at += windows.passed;
      atAnswer += windows.passed;
      if (outEnd - at < close::Window || ansEnd - atAnswer < close::Window) break;
    }
    // The window the windows above stop at, as PassCloseNumbers takes it;
    // at whitespace, or where the pass began.
    const close::PlainWindow window = close::PlainWindowOf(out + at, ans + atAnswer);
    if (window.spaces <= 1) break;
    const unsigned last = 63u - static_cast<unsigned>(__builtin_clzll(window.spaces));
    unsigned step = last;
    bool stop = false;
    if (!window.plain || !close::PlainWindowWithin(bounds, window, last, out + at, ans + atAnswer)) {
      const close::CarefulStop careful = close::PassCarefully(bounds, out + at, outEnd - at, ans + atAnswer,
                                                              ansEnd - atAnswer,
                                                              close::MasksOf(out + at, ans + atAnswer), last);
      step = careful.stop;
      stop = careful.stop != careful.last;
    }
    count(close512::CountsBelow(out + at, step, 1));
    at += step;
    atAnswer += step;
    if (stop) break;
  }
  const bool moved = at != i;
  i = at;
  j = atAnswer;
  return moved;
}

}  // namespace tokencheck

JUDGEKIT_END_AVX512

#endif
