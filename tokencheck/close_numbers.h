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
inline std::uint64_t EightPlacesApart(const unsigned char* outEnd, const unsigned char* ansEnd) {
  std::uint64_t found, expected;
  std::memcpy(&found, outEnd - 8, 8);
  std::memcpy(&expected, ansEnd - 8, 8);
  std::uint64_t word = ((found & 0x0F0F0F0F0F0F0F0FULL) + 0x0909090909090909ULL) - (expected & 0x0F0F0F0F0F0F0F0FULL);
  word = (word * 2561) >> 8;
  word = ((word & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
  const std::int64_t value = static_cast<std::int64_t>(((word & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32);
  const std::int64_t difference = value - 99999999;
  return static_cast<std::uint64_t>(difference < 0 ? -difference : difference);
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

}  // namespace close

// From i and j, at whitespace or at the start of a token on both sides,
// passes whole windows' worth of tokens that are alike or numbers laid out
// alike and proven within the bounds; stops before the first other one, at
// its start or at the whitespace that differs, or where a window's 64
// bytes or the 16 before it are not at hand. True when it moved.
inline bool PassCloseNumbers(const CloseNumberBounds& bounds, const unsigned char* out, std::size_t outEnd,
                             std::size_t& i, const unsigned char* ans, std::size_t ansEnd, std::size_t& j) {
  namespace v = judgekit::vectors;
  constexpr std::uint64_t All = ~std::uint64_t{0};
  const std::size_t from = i;
  while (i >= v::Width && j >= v::Width && outEnd - i >= close::Window && ansEnd - j >= close::Window) {
    const close::WindowMasks m = close::MasksOf(out + i, ans + j);
    // Up to the last whitespace in the window, where every token before it
    // has ended (the token across the window's end is the next window's),
    // or to the first whitespace that differs, which is the general step's.
    if (m.spaces <= 1) break;
    const unsigned last = 63u - static_cast<unsigned>(std::countl_zero(m.spaces));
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
      if (limit != 0 && !plain::IsSpace(ans[j + limit]) && ((m.spaces >> (limit - 1)) & 1) == 0)
        limit = 63u - static_cast<unsigned>(std::countl_zero(starts & ~(All << limit)));
    }
    // The ends of the tokens that differ, each the whitespace after one:
    // a token's run of ones in the mask of tokens, plus its bytes that
    // differ, carries into the whitespace after it.
    const std::uint64_t inTokens = differ & ~m.spaces & ~(All << limit);
    std::uint64_t ends = (~m.spaces + inTokens) & m.spaces;
    unsigned stop = limit;
    while (ends != 0) {
      const unsigned e = static_cast<unsigned>(std::countr_zero(ends));
      ends &= ends - 1;
      const unsigned start = 63u - static_cast<unsigned>(std::countl_zero(starts & ~(All << e)));
      const std::uint64_t token = (All << start) ^ (All << e);
      const unsigned k = static_cast<unsigned>(std::countr_zero(differ & token));
      const std::uint64_t points = m.points & token;
      const unsigned pointAt = static_cast<unsigned>(std::countr_zero(points));
      const unsigned fraction = pointAt < e ? e - 1 - pointAt : 0;
      // Laid out alike, at most one full stop, none among the last 8
      // bytes, which hold the tail, the bytes before it alike.
      const bool eightPlaces = ((~m.fit & token) | (points & (points - 1)) | (points >> k)) == 0 && e >= 8 &&
                               e - k <= 8 && (differ & (All << (e - 8)) & ~(All << k)) == 0;
      const bool within = eightPlaces && close::EightPlacesApart(out + i + e, ans + j + e) +
                                                 bounds.margins[e - start] <
                                             bounds.absoluteUnits[fraction];
      if (!within && !close::SlowlyWithin(bounds, out + i + start, outEnd - i - start, ans + j + start,
                                          ansEnd - j - start, e - start)) {
        stop = start;
        break;
      }
    }
    i += stop;
    j += stop;
    if (stop != last) break;
  }
  return i != from;
}

}  // namespace tokencheck
