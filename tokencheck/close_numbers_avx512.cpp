// The pass over close numbers (close_numbers.h) with 64-byte vectors, as
// blocks of 64 bytes one after another rather than windows from the last
// whitespace of the one before, which wait on it: each token that differs
// is decided in the block its end is in, by the masks of that block and of
// the one before, and the differences of a block's tokens are made at once,
// each token's last 8 bytes gathered into a 64-bit lane (vpcompressb of the
// ends, vpermi2b), so that no block branches on its tokens. It takes what
// PlainWindowTails would, tested at each token's end, and the rest window by
// window as PassCloseNumbers does; it counts what it passes as it goes.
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
// are gathered from, in the 128 bytes of a block and the one before, the
// first (the most significant digit) lowest.
struct GatherTable {
  alignas(64) unsigned char lanes[64], tokenOf[64], forward[64];
  constexpr GatherTable() : lanes{}, tokenOf{}, forward{} {
    for (unsigned k = 0; k < 64; ++k) {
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
__m512i MultiplyLow(__m512i a, __m512i b) { return _mm512_maskz_mul_epu32(0xFF, a, b); }
__m512i ShiftRight32(__m512i a) { return _mm512_maskz_srli_epi64(0xFF, a, 32); }

// The masks of a block of 64 bytes that look back to the block before it:
// each bit at p from bits at p - s, the ones before the block's start from
// the block before.
std::uint64_t Back(std::uint64_t masks, std::uint64_t before, unsigned s) {
  return masks << s | before >> (64 - s);  // 1 <= s <= 63; two shifts are faster than shld here
}
std::uint64_t BackOrSame(std::uint64_t masks, std::uint64_t before, unsigned s) {
  return masks << s | (before >> 1) >> (63 - s);  // 0 <= s <= 63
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

struct BlocksStop {
  std::size_t passed;  // up to the last whitespace of the blocks taken whole
  bool refused;        // a block was not taken, rather than the bytes at hand ending
  CloseCounts counts;  // in the bytes passed
};

// PassCloseNumbers' windows taken as blocks of 64 bytes one after the other,
// each token that differs decided in the block its end (the whitespace after
// it) is in, by the masks of the block and of the one before: so no block
// waits on where the last one's tokens ended, as windows from the last
// whitespace of the one before do, and no block branches on its tokens. The
// same rule as PlainWindowTails, each bit tested at the token's end, looking
// back, every token that differs with the given count of fraction digits
// (at most 14, its bound wider than the margin).
BlocksStop PassBlocks(const CloseNumberBounds& bounds, unsigned fraction, const unsigned char* out,
                      const unsigned char* ans, std::size_t blocks) {
  constexpr std::uint64_t All = ~std::uint64_t{0};
  const __m512i zero = _mm512_set1_epi8('0'), nine = _mm512_set1_epi8(9), low4 = _mm512_set1_epi8(15);
  const __m512i lanes = Load(Gather.lanes), tokenOf = Load(Gather.tokenOf), forward = Load(Gather.forward);
  // Each difference, plus 99999999, strictly inside the bound less the margin.
  const std::int64_t bound = static_cast<std::int64_t>(bounds.absoluteUnits[fraction] - bounds.margins[15]);
  const __m512i low = _mm512_set1_epi64(99999999 - bound + 1), width = _mm512_set1_epi64(2 * bound - 1);
  const unsigned pointShift = fraction + 1, wholeShift = fraction + 1 > 8 ? fraction + 1 - 8 : 0;
  // What a block hands to the next, which looks back into it: its masks,
  // the carries out of its two sums (1 where they run through its last
  // byte), its bytes' differences. Before the first block, as if whitespace.
  std::uint64_t spacesBefore = All, spread1Before = All, spread2Before = All, runs8Before = 0, runsFittingBefore = 0,
                carriedBefore = 0, pointsBefore = 0, carryDiffer = 0, carryPoint = 0;
  __m512i differencesBefore = _mm512_setzero_si512();
  std::size_t passed = 0;
  // The tokens that start and the line feeds in the blocks taken, and in
  // those before the one passed ends in: the tokens in the low 32 bits, the
  // line feeds in the high, one register for both (a block of the stream is
  // at most 2^30 bytes).
  std::uint64_t countsIn = 0, countsBefore = 0;
  // Where the blocks stop, with the tokens and line feeds passed in the
  // block they stop in counted from its bytes again.
  auto stopped = [&](bool refused) {
    if (passed == 0) return BlocksStop{0, refused, CloseCounts{0, 0, true}};
    const std::size_t block = passed & ~std::size_t{63};
    const CloseCounts last = CountsBelow(out + block, static_cast<unsigned>(passed - block),
                                         block == 0 || plain::IsSpace(out[block - 1]));
    return BlocksStop{passed, refused,
                      CloseCounts{static_cast<std::int64_t>(countsBefore & 0xFFFFFFFF) + last.tokens,
                                  static_cast<std::int64_t>(countsBefore >> 32) + last.lineFeeds, true}};
  };
  // A pointer to each side's block, rather than a place and both starts:
  // fewer registers for the compiler to keep.
  const unsigned char* q = ans;
  for (const unsigned char *p = out, *const end = out + 64 * blocks; p != end; p += 64, q += 64) {
    const __m512i x = Load(p), y = Load(q);
    const std::uint64_t alike = _mm512_cmpeq_epi8_mask(x, y);
    const std::uint64_t spaces = _mm512_cmple_epu8_mask(_mm512_sub_epi8(x, nine), _mm512_set1_epi8(4)) |
                                 _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8(32));
    const std::uint64_t points = _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8('.'));
    const __mmask64 outDigits = _mm512_cmple_epu8_mask(_mm512_sub_epi8(x, zero), nine);
    const std::uint64_t bothDigits = _mm512_mask_cmple_epu8_mask(outDigits, _mm512_sub_epi8(y, zero), nine);
    const std::uint64_t tokens = ~spaces, differ = ~alike;
    // Digits, full stops and whitespace only; where the sides differ, digits.
    if (((outDigits | points | spaces) & (alike | bothDigits)) != All) return stopped(true);
    const __m512i differences = _mm512_sub_epi8(_mm512_add_epi8(_mm512_and_si512(x, low4), nine),
                                                _mm512_and_si512(y, low4));
    // The carries into each bit; out of the block where they run through
    // its last, a token's byte: no flags held from one block to the next.
    const std::uint64_t carried = ((tokens + differ + carryDiffer) ^ tokens) ^ differ;  // (k, e] of each token that differs
    const std::uint64_t afterPoint = ((tokens + points + carryPoint) ^ tokens) ^ points;
    const std::uint64_t ends = carried & spaces;
    // Whitespace at p or up to 1, 3, 7 bytes before; tokens' bytes from p
    // back 8 bytes; back at least 8 and fraction + 1 bytes to whitespace at
    // most 16 bytes back.
    const std::uint64_t afterSpaces = Back(spaces, spacesBefore, 1);
    const std::uint64_t spread1 = spaces | afterSpaces;
    const std::uint64_t spread2 = spread1 | Back(spread1, spread1Before, 2);
    const std::uint64_t runs8 = ~(spread2 | Back(spread2, spread2Before, 4));
    const std::uint64_t runsFitting =
        runs8 & BackOrSame(runs8, runs8Before, wholeShift) & ~Back(runs8, runs8Before, 8);
    // Whitespace that differs; a token with two full stops; tails of at
    // most 8 bytes, none with a full stop; each token that differs at
    // least 8 bytes long and at most 15, its full stop fraction + 1 bytes
    // before its end, with no whitespace between.
    const std::uint64_t wrong = (differ & spaces) | (points & afterPoint) | (carried & Back(points, pointsBefore, 1)) |
                                (ends & (Back(carried, carriedBefore, 8) | ~Back(runsFitting, runsFittingBefore, 1) |
                                         ~Back(points, pointsBefore, pointShift)));
    if (wrong != 0) return stopped(true);
    // EightPlacesValue at each end, from the differences of this block and
    // of the one before: each end's 8 bytes before it gathered into a
    // 64-bit lane, the first the most significant; folded two, four and
    // eight digits at a time by multiply-adds. At most 8 ends, as each
    // token that differs is 8 bytes long at least; none, no lane looked at.
    const unsigned count = static_cast<unsigned>(__builtin_popcountll(ends));
    const __m512i endsAt = _mm512_maskz_compress_epi8(ends, lanes);
    const __m512i from = _mm512_add_epi8(Permute(tokenOf, endsAt), forward);
    const __m512i digits = _mm512_permutex2var_epi8(differencesBefore, from, differences);
    const __m512i pairs = _mm512_maddubs_epi16(digits, _mm512_set1_epi16(0x010A));   // 10, 1
    const __m512i fours = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x00010064));  // 100, 1
    const __m512i values = _mm512_add_epi64(MultiplyLow(fours, _mm512_set1_epi64(10000)), ShiftRight32(fours));
    const __mmask8 used = static_cast<__mmask8>((1u << count) - 1);
    if (_mm512_mask_cmpge_epu64_mask(used, _mm512_sub_epi64(values, low), width) != 0) return stopped(true);
    if (spaces != 0) {
      passed = static_cast<std::size_t>(p - out) + 63 - static_cast<unsigned>(__builtin_clzll(spaces));
      countsBefore = countsIn;
    }
    // Every whitespace alike, so that the answer has the same line feeds.
    countsIn += static_cast<std::uint64_t>(__builtin_popcountll(tokens & afterSpaces)) +
                (static_cast<std::uint64_t>(__builtin_popcountll(_mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8('\n'))))
                 << 32);
    spacesBefore = spaces;
    spread1Before = spread1;
    spread2Before = spread2;
    runs8Before = runs8;
    runsFittingBefore = runsFitting;
    carriedBefore = carried;
    pointsBefore = points;
    carryDiffer = (tokens & (carried | differ)) >> 63;
    carryPoint = (tokens & (afterPoint | points)) >> 63;
    differencesBefore = differences;
  }
  return stopped(false);
}

// The count of fraction digits of the first token that differs in the 64
// bytes at out and ans, from its first difference to the whitespace after
// it and its last full stop before; 64 where that is not seen. The blocks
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
    const unsigned fraction = close512::FractionAhead(out + at, ans + atAnswer);
    if (fraction <= 14 && bounds.absoluteUnits[fraction] > bounds.margins[15]) {
      const close512::BlocksStop blocks =
          close512::PassBlocks(bounds, fraction, out + at, ans + atAnswer, std::min(outEnd - at, ansEnd - atAnswer) / 64);
      count(blocks.counts);
      at += blocks.passed;
      atAnswer += blocks.passed;
      if (outEnd - at < close::Window || ansEnd - atAnswer < close::Window) break;
    }
    // The window the blocks stop at, as PassCloseNumbers takes it; at
    // whitespace, or where the pass began.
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
