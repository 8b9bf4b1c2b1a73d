// The loop of PassLinesEndingApart, written once for every vector width: a
// template over the Window that gives the masks of 32 bytes, so that each
// instance is compiled for its own vectors (two SSE2 or NEON vectors in
// line_compare.cpp, one AVX2 vector in lines_apart_avx2.cpp). It calls no
// inline function, so that an instance compiled for AVX2 shares no code with
// the others.
#pragma once

#include <cstddef>
#include <cstdint>

namespace linecheck {

std::size_t SpaceRun(const unsigned char* p, std::size_t n);  // line_scan.h

// Window(p, q) holds the masks of the 32 bytes at p (the output) against
// those at q (the answer), bit i for byte i: same (p[i] == q[i]) and endsOut
// (p[i] is CR or LF); Spaces() gives p[i] == ' ' when a line ends in spaces.
//
// From a pair start, passes whole pairs of lines that fit in the window and
// are equal but end apart, reading each pair's ends from bit masks rather
// than bytes, so that one pair does not wait on the loads of the last. Stops
// at a pair start before anything else: a longer line or run of spaces, an
// empty line, a line that differs, one that ends alike on both sides (the
// common pass is faster there), or the blocks' ends. outEnd must stop before
// the output's first byte 26: a window holding one would pass it where the
// answer has one too.
template <typename Window>
void PassLinesEndingApartWith(const unsigned char* out, std::size_t outEnd, std::size_t& i,
                              const unsigned char* ans, std::size_t ansEnd, std::size_t& j,
                              std::int64_t& lineNumber) {
  constexpr std::size_t Span = 32;  // contest lines are mostly shorter
  auto isCrOrLf = [](unsigned char byte) { return byte == 10 || byte == 13; };
  std::size_t at = i, atAns = j;
  std::int64_t lines = 0;
  while (outEnd - at > Span && ansEnd - atAns > Span) {
    const unsigned char* p = out + at;
    const unsigned char* q = ans + atAns;
    const Window window(p, q);
    std::uint64_t stops = (~window.same & 0xFFFFFFFFu) | window.endsOut;
    if (stops == 0) break;
    unsigned k = static_cast<unsigned>(__builtin_ctzll(stops));
    if (k == 0 || ((window.same >> k) & 1)) break;
    std::size_t endOut = k, endAns = k;
    // Bits 32 and up of the complement are set: a run of spaces that
    // reaches the window's end stops at 32, and goes on by SpaceRun.
    if (p[k] == ' ') endOut = k + static_cast<unsigned>(__builtin_ctzll(~window.Spaces() >> k));
    // The masks tell the line end only with the byte after it in the window.
    bool outInWindow = endOut < Span - 1;
    if (!outInWindow) {
      if (p[endOut] == ' ') endOut += SpaceRun(p + endOut, outEnd - at - endOut);
      if (endOut + 1 >= outEnd - at) break;
    }
    if (q[k] == ' ') {
      endAns = k + SpaceRun(q + k, ansEnd - atAns - k);
      if (endAns + 1 >= ansEnd - atAns) break;
    }
    // Both must stand at a CR or an LF, with the byte after it at hand.
    unsigned char a = q[endAns];
    if (!isCrOrLf(a)) break;
    if (outInWindow) {
      if (((window.endsOut >> endOut) & 1) == 0) break;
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
