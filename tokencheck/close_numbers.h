// Runs of numbers that differ a little, as when every line of an output
// holds a real off in its last places: a window of 64 bytes of each side at
// a time, every token in it found from its masks at once, and each pair of
// numbers laid out alike (the same length, the full stop at the same place)
// decided by its digits from the first that differs: there the difference
// is exactly an integer in units of the last place, set against the bound
// in those units. Like ProvenWithin it decides only "within", leaving the
// margin to the token-by-token comparison's roundings to it, so the verdict
// is the same; anything else stops the run, for the general step.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "judgekit/in_stream.h"
#include "plain_decimals.h"
#include "streams/avx512_target.h"
#include "streams/byte_vectors.h"

namespace tokencheck {

// The bounds in units of 10^-F, as integers, for the numbers of up to 19
// digits this path takes.
struct CloseNumberBounds {
  // The absolute bound in units of 10^-F (DecimalTolerance's), for every F
  // a window's token may have; 0, which proves nothing, past 19 and when
  // the tolerance is not absolute.
  std::uint64_t absoluteUnits[64];
  // 2^-48 of two values of the token's length in digits, rounded up: the
  // margin ProvenWithin leaves to the token-by-token comparison's roundings
  // (at least as wide, as a token has fewer digits than bytes); past 19,
  // wider than any bound.
  std::uint64_t margins[64];
  DecimalTolerance tolerance;  // for the pairs decided as the general step does
};
CloseNumberBounds CloseNumberBoundsOf(const DecimalTolerance& tolerance);

namespace close {

namespace v = judgekit::vectors;

inline constexpr std::size_t Window = 4 * v::Width;

inline v::Bytes SpaceLanes(v::Bytes x) {
  return v::Or(v::AtMost(v::Subtract(x, v::Splat(9)), 4), v::Equal(x, v::Splat(32)));
}

// What a window of both sides holds, a bit for each byte.
struct WindowMasks {
  std::uint64_t alike;      // the same byte on both sides, and not EndMarker
  std::uint64_t spaces;     // whitespace in the output
  std::uint64_t points;     // full stops in the output
  // Bytes a number laid out alike may hold: in the output a digit, a full
  // stop, whitespace or a sign after whitespace; where the sides differ, a
  // digit on both.
  std::uint64_t fit;
};

inline WindowMasks MasksOf(const unsigned char* out, const unsigned char* ans) {
  WindowMasks masks{0, 0, 0, 0};
  const v::Bytes end = v::Splat(judgekit::EndMarker), zero = v::Splat('0');
  v::Bytes before = v::Equal(v::Zero(), v::Zero());  // a window begins at whitespace or a token's start
  for (int q = 0; q < 4; ++q) {
    const v::Bytes x = v::Load(out + q * v::Width), y = v::Load(ans + q * v::Width);
    const v::Bytes alike = v::AndNot(v::Equal(x, y), v::Equal(x, end));
    const v::Bytes spaces = SpaceLanes(x);
    const v::Bytes digitsX = v::Subtract(x, zero);
    const v::Bytes points = v::Equal(digitsX, v::Splat(static_cast<unsigned char>('.' - '0')));
    const v::Bytes outDigits = v::AtMost(digitsX, 9), ansDigits = v::AtMost(v::Subtract(y, zero), 9);
    const v::Bytes signs = v::Or(v::Equal(x, v::Splat('+')), v::Equal(x, v::Splat('-')));
    const v::Bytes fitOut =
        v::Or(v::Or(outDigits, points), v::Or(spaces, v::And(signs, v::Preceding(before, spaces))));
    const v::Bytes fit = v::And(fitOut, v::Or(alike, v::And(outDigits, ansDigits)));
    before = spaces;
    const unsigned shift = 16 * static_cast<unsigned>(q);
    masks.alike |= static_cast<std::uint64_t>(v::Bits(alike)) << shift;
    masks.spaces |= static_cast<std::uint64_t>(v::Bits(spaces)) << shift;
    masks.points |= static_cast<std::uint64_t>(v::Bits(points)) << shift;
    masks.fit |= static_cast<std::uint64_t>(v::Bits(fit)) << shift;
  }
  return masks;
}

// The difference of two tails of at most 8 digits without a full stop,
// from the 8 bytes before each end, the bytes before the tails alike: each
// byte's low four bits, the answer's taken from the output's plus 9 in
// each lane, which leaves 9 where they are alike and d + 9, 0 to 18, where
// digits differ by d; folded two, four and eight lanes at a time without
// carries from lane to lane (at most 198, 19998, 199999998), that is the
// difference plus 99999999.
inline std::int64_t EightPlacesValue(const unsigned char* outEnd, const unsigned char* ansEnd) {
  std::uint64_t found, expected;
  std::memcpy(&found, outEnd - 8, 8);
  std::memcpy(&expected, ansEnd - 8, 8);
  std::uint64_t word = ((found & 0x0F0F0F0F0F0F0F0FULL) + 0x0909090909090909ULL) - (expected & 0x0F0F0F0F0F0F0F0FULL);
  word = (word * 2561) >> 8;
  word = ((word & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
  return static_cast<std::int64_t>(((word & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32);
}
inline std::uint64_t EightPlacesApart(const unsigned char* outEnd, const unsigned char* ansEnd) {
  const std::int64_t difference = EightPlacesValue(outEnd, ansEnd) - 99999999;
  return static_cast<std::uint64_t>(difference < 0 ? -difference : difference);
}


// The masks of a window where every byte may be part of a number laid out
// alike, without signs: the commonest case, decided with no step for each
// token but its digits' difference.
struct PlainWindow {
  std::uint64_t alike, spaces, points;
  bool plain;  // digits, full stops and whitespace only; where the sides differ, digits
};

inline PlainWindow PlainWindowOf(const unsigned char* out, const unsigned char* ans) {
  PlainWindow window{0, 0, 0, false};
  const v::Bytes zero = v::Splat('0');
  v::Bytes fitting = v::Equal(v::Zero(), v::Zero());
  for (int q = 0; q < 4; ++q) {
    const v::Bytes x = v::Load(out + q * v::Width), y = v::Load(ans + q * v::Width);
    const v::Bytes alike = v::Equal(x, y), spaces = SpaceLanes(x), digitsX = v::Subtract(x, zero);
    const v::Bytes points = v::Equal(digitsX, v::Splat(static_cast<unsigned char>('.' - '0')));
    const v::Bytes outDigits = v::AtMost(digitsX, 9), ansDigits = v::AtMost(v::Subtract(y, zero), 9);
    fitting = v::And(fitting, v::And(v::Or(v::Or(outDigits, points), spaces), v::Or(alike, v::And(outDigits, ansDigits))));
    const unsigned shift = 16 * static_cast<unsigned>(q);
    window.alike |= static_cast<std::uint64_t>(v::Bits(alike)) << shift;
    window.spaces |= static_cast<std::uint64_t>(v::Bits(spaces)) << shift;
    window.points |= static_cast<std::uint64_t>(v::Bits(points)) << shift;
  }
  window.plain = v::Bits(fitting) == 0xFFFF;
  return window;
}

// Whether every token before the whitespace at last, in a plain window, is
// alike or a number laid out alike whose tail, from the first byte that
// differs, has at most 8 digits and no full stop: then ends holds the
// whitespace after each token that differs (0 when none does), and each
// such token is within when its digits' difference, EightPlacesValue at
// its end, lies in [low, low + width). The tails and the tokens' ends come
// from the masks at once: a run of ones in the mask of tokens, plus its
// bytes that differ, carries from the first of them to the whitespace after
// the run. The tokens that differ share their count of fraction digits and
// are shorter than 16 bytes, so that one bound serves them all, with the
// margin of 15 digits; each is at least 8 bytes long, so a window has at
// most 7 of them.
struct PlainTails {
  std::uint64_t ends;
  std::int64_t low;
  std::uint64_t width;
};
inline bool PlainWindowTails(const CloseNumberBounds& bounds, const PlainWindow& w, unsigned last,
                             PlainTails& tails) {
  constexpr std::uint64_t All = ~std::uint64_t{0};
  const std::uint64_t tokens = ~w.spaces, differ = ~w.alike & (All >> (63 - last));
  if ((differ & w.spaces) != 0) return false;  // whitespace that differs
  const std::uint64_t carried = ((tokens + differ) ^ tokens) ^ differ;  // (k, e] of each token that differs
  const std::uint64_t ends = carried & w.spaces;
  tails = PlainTails{ends, 0, 0};
  if (ends == 0) return true;
  // The first token's fraction digits: after its highest full stop, which
  // is after the whitespace before it.
  const unsigned first = static_cast<unsigned>(std::countr_zero(ends));
  const std::uint64_t before = ~(All << first), firstPoints = w.points & before;
  if (firstPoints <= (w.spaces & before)) return false;
  const unsigned fraction = first - 64u + static_cast<unsigned>(std::countl_zero(firstPoints));
  if (fraction > 14 || bounds.absoluteUnits[fraction] <= bounds.margins[15]) return false;
  const std::uint64_t tailBytes = carried >> 1;  // [k, e)
  // Runs of at least 2, 4, 8 bytes: of the tails, at their starts; of the
  // tokens, at their ends.
  const std::uint64_t tails2 = tailBytes & (tailBytes >> 1), tails4 = tails2 & (tails2 >> 2),
                      tails8 = tails4 & (tails4 >> 4);
  const std::uint64_t runs2 = tokens & (tokens << 1), runs4 = runs2 & (runs2 << 2), runs8 = runs4 & (runs4 << 4);
  const std::uint64_t runsWhole = fraction < 8 ? runs8 : runs8 & (runs8 << (fraction - 7));  // fraction + 1
  const std::uint64_t runs16 = runs8 & (runs8 << 8);
  const std::uint64_t afterPoint = ((tokens + w.points) ^ tokens) ^ w.points;
  // Tails of at most 8 bytes, none with a full stop; each token that
  // differs at least 8 bytes long and at most 15, its full stop fraction + 1
  // bytes before its end, with no whitespace between; at most one full
  // stop in a token.
  const std::uint64_t wrong = (tailBytes & w.points) | (tails8 & (tailBytes >> 8)) |
                              ((ends >> 1) & ~(runs8 & runsWhole)) | ((ends >> 1) & runs16) |
                              ((ends >> (fraction + 1)) & ~w.points) | (ends & ~(All << (fraction + 1))) |
                              (w.points & afterPoint & (All >> (63 - last)));
  if (wrong != 0) return false;
  // Each difference, plus 99999999, strictly inside the bound less the margin.
  const std::int64_t bound = static_cast<std::int64_t>(bounds.absoluteUnits[fraction] - bounds.margins[15]);
  tails.width = static_cast<std::uint64_t>(2 * bound - 1);
  tails.low = 99999999 - bound + 1;
  return true;
}

// True when every token before the whitespace at last, in a plain window,
// is alike or a number laid out alike as PlainWindowTails takes it, and
// proven within.
inline bool PlainWindowWithin(const CloseNumberBounds& bounds, const PlainWindow& w, unsigned last,
                              const unsigned char* out, const unsigned char* ans) {
  PlainTails tails;
  if (!PlainWindowTails(bounds, w, last, tails)) return false;
  std::uint64_t ends = tails.ends, outside = 0;
  while (ends != 0) {
    const unsigned e = static_cast<unsigned>(std::countr_zero(ends));
    ends &= ends - 1;
    outside |= static_cast<std::uint64_t>(EightPlacesValue(out + e, ans + e) - tails.low) >= tails.width;
  }
  return outside == 0;
}

// A token the window's fast step does not decide, pair by pair as the
// general step does: both plain decimals of the same length, ending at e,
// and proven within.
inline bool SlowlyWithin(const CloseNumberBounds& bounds, const unsigned char* out, std::size_t outLeft,
                         const unsigned char* ans, std::size_t ansLeft, unsigned length) {
  PlainDecimal found, expected;
  return ReadPlainDecimal(out, outLeft, found) == length && ReadPlainDecimal(ans, ansLeft, expected) == length &&
         ProvenWithin(bounds.tolerance, expected, found);
}


// The window at out and ans step by step, token by token, for what the
// plain window does not take: the lane it stops at, last when it passes
// every token before the window's last whitespace (at least 1).
struct CarefulStop {
  unsigned stop, last;
};
inline CarefulStop PassCarefully(const CloseNumberBounds& bounds, const unsigned char* out, std::size_t outLeft,
                                 const unsigned char* ans, std::size_t ansLeft, const WindowMasks& m,
                                 unsigned last) {
  constexpr std::uint64_t All = ~std::uint64_t{0};
  const std::uint64_t differ = ~m.alike & (All >> (63 - last));  // the whitespace at last too
  const std::uint64_t spacesApart = differ & m.spaces;
  // Bit p + 1 for whitespace at p, and bit 0: the highest at or below a
  // token's end is its start.
  const std::uint64_t starts = m.spaces << 1 | 1;
  unsigned limit = last;
  if (spacesApart != 0) {
    limit = static_cast<unsigned>(std::countr_zero(spacesApart));
    // A token of the output that ends there, where the answer's goes on,
    // is the general step's too.
    if (limit != 0 && !plain::IsSpace(ans[limit]) && ((m.spaces >> (limit - 1)) & 1) == 0)
      limit = 63u - static_cast<unsigned>(std::countl_zero(starts & ~(All << limit)));
  }
  // The ends of the tokens that differ, each the whitespace after one: a
  // token's run of ones in the mask of tokens, plus its bytes that differ,
  // carries into the whitespace after it.
  const std::uint64_t inTokens = differ & ~m.spaces & ~(All << limit);
  std::uint64_t ends = (~m.spaces + inTokens) & m.spaces;
  while (ends != 0) {
    const unsigned e = static_cast<unsigned>(std::countr_zero(ends));
    ends &= ends - 1;
    const unsigned start = 63u - static_cast<unsigned>(std::countl_zero(starts & ~(All << e)));
    const std::uint64_t token = (All << start) ^ (All << e);
    const unsigned k = static_cast<unsigned>(std::countr_zero(differ & token));
    const std::uint64_t points = m.points & token;
    const unsigned pointAt = static_cast<unsigned>(std::countr_zero(points));
    const unsigned fraction = pointAt < e ? e - 1 - pointAt : 0;
    // Laid out alike, at most one full stop, none among the last 8 bytes,
    // which hold the tail, the bytes before it alike.
    const bool eightPlaces = ((~m.fit & token) | (points & (points - 1)) | (points >> k)) == 0 && e >= 8 &&
                             e - k <= 8 && (differ & (All << (e - 8)) & ~(All << k)) == 0;
    const bool within = eightPlaces && EightPlacesApart(out + e, ans + e) + bounds.margins[e - start] <
                                           bounds.absoluteUnits[fraction];
    if (!within && !SlowlyWithin(bounds, out + start, outLeft - start, ans + start, ansLeft - start, e - start))
      return {start, last};
  }
  return {limit, last};
}

}  // namespace close

// From i and j, at whitespace or at the start of a token on both sides,
// passes whole windows' worth of tokens that are alike or numbers laid out
// alike and proven within the bounds; stops before the first other one, at
// its start or at the whitespace that differs, or where a window's 64
// bytes or the 16 before it are not at hand. True when it moved; never on
// big-endian processors.
inline bool PassCloseNumbers(const CloseNumberBounds& bounds, const unsigned char* out, std::size_t outEnd,
                             std::size_t& i, const unsigned char* ans, std::size_t ansEnd, std::size_t& j) {
  namespace v = judgekit::vectors;
  // The digits are read as little-endian words.
  if constexpr (std::endian::native != std::endian::little) return false;
  const std::size_t from = i;
  while (i >= v::Width && j >= v::Width && outEnd - i >= close::Window && ansEnd - j >= close::Window) {
    // Up to the last whitespace in the window, where every token before it
    // has ended; the token across the window's end is the next window's.
    const close::PlainWindow window = close::PlainWindowOf(out + i, ans + j);
    if (window.spaces <= 1) break;
    const unsigned last = 63u - static_cast<unsigned>(std::countl_zero(window.spaces));
    if (window.plain && close::PlainWindowWithin(bounds, window, last, out + i, ans + j)) {
      i += last;
      j += last;
      continue;
    }
    const close::CarefulStop careful = close::PassCarefully(bounds, out + i, outEnd - i, ans + j, ansEnd - j,
                                                            close::MasksOf(out + i, ans + j), last);
    i += careful.stop;
    j += careful.stop;
    if (careful.stop != careful.last) break;
  }
  return i != from;
}

// False for the tests to run the portable pass on a processor with AVX-512 too.
extern bool CloseNumbersAvx512Allowed;

// The tokens that start and the line feeds (the same on both sides) in the
// bytes a pass moved over, where it counted them as it went (counted).
struct CloseCounts {
  std::int64_t tokens, lineFeeds;
  bool counted;
};

#if JUDGEKIT_AVX512_INSTANCES
// PassCloseNumbers with 64-byte vectors (close_numbers_avx512.cpp), for
// processors with AVX-512 only: it takes the tokens PassCloseNumbers takes
// and stops before the same one, though where the bytes at hand end it may
// stop at other whitespace; the tokens and line feeds passed counted.
bool PassCloseNumbersAvx512(const CloseNumberBounds& bounds, const unsigned char* out, std::size_t outEnd,
                            std::size_t& i, const unsigned char* ans, std::size_t ansEnd, std::size_t& j,
                            CloseCounts& counts);
#endif

// PassCloseNumbers, or its AVX-512 instance where the processor has it,
// which counts what it passes.
bool PassCloseNumbersHere(const CloseNumberBounds& bounds, const unsigned char* out, std::size_t outEnd,
                          std::size_t& i, const unsigned char* ans, std::size_t ansEnd, std::size_t& j,
                          CloseCounts& counts);

}  // namespace tokencheck
