#include "alike_spans.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>

#include "close_numbers.h"
#include "judgekit/in_stream.h"
#include "platform/platform.h"
#include "plain_decimals.h"
#include "streams/byte_vectors.h"
#include "tokens_packed.h"

namespace tokencheck {

namespace {

namespace v = judgekit::vectors;

constexpr unsigned char End = judgekit::EndMarker;

bool IsSpace(unsigned char byte) { return byte == 32 || (byte >= 9 && byte <= 13); }

// Lanes of whitespace: bytes 9 to 13 and 32.
v::Bytes SpaceLanes(v::Bytes x) {
  return v::Or(v::AtMost(v::Subtract(x, v::Splat(9)), 4), v::Equal(x, v::Splat(32)));
}

// ASCII capitals as small letters, as the comparison up to case takes them.
v::Bytes Folded(v::Bytes x) {
  v::Bytes capital = v::AtMost(v::Subtract(x, v::Splat('A')), 'Z' - 'A');
  return v::Or(x, v::And(capital, v::Splat(0x20)));
}
bool SameLetter(unsigned char a, unsigned char b) {
  unsigned char small = static_cast<unsigned char>(a | 0x20);
  return small == (b | 0x20) && small >= 'a' && small <= 'z';
}

// Length of the whitespace run at p[0..n).
std::size_t SpaceRun(const unsigned char* p, std::size_t n) {
  return v::Run<false>(p, n, [](v::Bytes x) { return SpaceLanes(x); });
}

#if TOKENCHECK_AVX2_INSTANCE
// The widest instances the processor has and the tests allow.
enum Tier { Portable, Avx2, Avx512 };
Tier WidestAllowed() {
#if TOKENCHECK_AVX512_INSTANCE
  static const bool HasAvx512 = judgekit::platform::ProcessorHasAvx512();
  if (HasAvx512 && WideVectorsAllowed && Avx512Allowed) return Avx512;
#endif
  static const bool HasAvx2 = judgekit::platform::ProcessorHasAvx2();
  if (HasAvx2 && WideVectorsAllowed) return Avx2;
  return Portable;
}
#endif

// The tokens that start in p[0..n), where p[0] follows whitespace, and the
// line feeds; counted once a stretch is passed, from the output's bytes
// alone: every token passed has its alike twin in the answer.
struct Counts {
  std::int64_t tokens, lineFeeds;
};
Counts CountIn(const unsigned char* p, std::size_t n, bool tokens) {
#if TOKENCHECK_AVX512_INSTANCE
  if (WidestAllowed() == Avx512) {
    Counts counts;
    CountTokensAvx512(p, n, tokens, counts.tokens, counts.lineFeeds);
    return counts;
  }
#endif
#if TOKENCHECK_AVX2_INSTANCE
  if (WidestAllowed() == Avx2) {
    Counts counts;
    CountTokensAvx2(p, n, tokens, counts.tokens, counts.lineFeeds);
    return counts;
  }
#endif
  const v::Bytes lineFeed = v::Splat(10);
  v::Bytes before = v::Equal(v::Zero(), v::Zero());
  v::Bytes tokenLanes = v::Zero(), lineLanes = v::Zero();
  Counts counts{0, 0};
  std::size_t at = 0;
  while (n - at >= 4 * v::Width) {
    // Each lane counts at most four a step: emptied before it can wrap.
    const std::size_t stop = at + std::min<std::size_t>((n - at) / (4 * v::Width), 63) * 4 * v::Width;
    for (; at < stop; at += 4 * v::Width) {
      const v::Bytes x0 = v::Load(p + at), x1 = v::Load(p + at + 16), x2 = v::Load(p + at + 32),
                     x3 = v::Load(p + at + 48);
      lineLanes = v::Subtract(v::Subtract(lineLanes, v::Equal(x0, lineFeed)), v::Equal(x1, lineFeed));
      lineLanes = v::Subtract(v::Subtract(lineLanes, v::Equal(x2, lineFeed)), v::Equal(x3, lineFeed));
      if (tokens) {
        const v::Bytes s0 = SpaceLanes(x0), s1 = SpaceLanes(x1), s2 = SpaceLanes(x2), s3 = SpaceLanes(x3);
        tokenLanes = v::Subtract(v::Subtract(tokenLanes, v::AndNot(v::Preceding(before, s0), s0)),
                                 v::AndNot(v::Preceding(s0, s1), s1));
        tokenLanes = v::Subtract(v::Subtract(tokenLanes, v::AndNot(v::Preceding(s1, s2), s2)),
                                 v::AndNot(v::Preceding(s2, s3), s3));
        before = s3;
      }
    }
    counts.tokens += v::SumLanes(tokenLanes);
    counts.lineFeeds += v::SumLanes(lineLanes);
    tokenLanes = lineLanes = v::Zero();
  }
  bool afterSpace = (v::Bits(before) >> 15) != 0;
  for (; at < n; ++at) {
    bool space = IsSpace(p[at]);
    counts.tokens += tokens && afterSpace && !space;
    counts.lineFeeds += p[at] == 10;
    afterSpace = space;
  }
  return counts;
}

std::uint32_t Bits32(v::Bytes low, v::Bytes high) { return v::Bits(low) | v::Bits(high) << 16; }

// The common case of whitespace that differs, such as CR LF against LF or a
// trailing space, where it recurs every few bytes: a window of 32 bytes of
// each side, the runs read off its masks, and nothing but index arithmetic
// between one difference and the next, so that one does not wait on the
// branches of the last. Stops before anything else (a token that differs,
// a letter's case, a long run, the end of the data or of a block), for the
// general step; true when it stops at a window alike whole, where a long
// identical stretch may follow.
bool PassSpacesApart(const unsigned char* out, std::size_t outEnd, std::size_t& i, const unsigned char* ans,
                     std::size_t ansEnd, std::size_t& j, std::size_t& stretch) {
  constexpr std::size_t Span = 2 * v::Width;
  const v::Bytes end = v::Splat(End);
  while (outEnd - i >= Span && ansEnd - j >= Span) {
    const v::Bytes x0 = v::Load(out + i), x1 = v::Load(out + i + v::Width);
    const v::Bytes y0 = v::Load(ans + j), y1 = v::Load(ans + j + v::Width);
    const std::uint32_t alike = Bits32(v::AndNot(v::Equal(x0, y0), v::Equal(x0, end)),
                                       v::AndNot(v::Equal(x1, y1), v::Equal(x1, end)));
    if (alike == 0xFFFFFFFFu) {
      i += Span;
      j += Span;
      return true;
    }
    const unsigned k = v::LowestBit(~alike);
    if (k == 0) return false;
    const std::uint64_t outSpaces = Bits32(SpaceLanes(x0), SpaceLanes(x1));
    const std::uint64_t ansSpaces = Bits32(SpaceLanes(y0), SpaceLanes(y1));
    const unsigned after = static_cast<unsigned>(outSpaces >> (k - 1)) & 1;
    const unsigned outSpace = static_cast<unsigned>(outSpaces >> k) & 1;
    const unsigned ansSpace = static_cast<unsigned>(ansSpaces >> k) & 1;
    if (((outSpace | ansSpace) & (after | (outSpace & ansSpace))) == 0) return false;
    // Bits 32 and up of the complements are set: a run that reaches the
    // window's end stops at 32, and is left to the general step.
    const unsigned outStop = k + v::LowestBit(~outSpaces >> k), ansStop = k + v::LowestBit(~ansSpaces >> k);
    if ((outStop | ansStop) >= Span) return false;
    // The output one byte of whitespace longer, as it is on every line of
    // a CR LF output or one with trailing spaces: the next difference is
    // read off the answer's window one byte back, loaded with the others,
    // rather than waiting on a new load.
    if (outStop == ansStop + 1 && j != 0) {
      const v::Bytes z0 = v::Load(ans + j - 1), z1 = v::Load(ans + j - 1 + v::Width);
      const std::uint64_t shifted = Bits32(v::AndNot(v::Equal(x0, z0), v::Equal(x0, end)),
                                           v::AndNot(v::Equal(x1, z1), v::Equal(x1, end)));
      // Lanes from outStop on: the output's bytes against the answer's from ansStop.
      const unsigned k2 = outStop + v::LowestBit(~shifted >> outStop);
      if (k2 > outStop && k2 < Span) {
        const std::uint64_t shiftedSpaces = Bits32(SpaceLanes(z0), SpaceLanes(z1));
        const unsigned after2 = static_cast<unsigned>(outSpaces >> (k2 - 1)) & 1;
        const unsigned outSpace2 = static_cast<unsigned>(outSpaces >> k2) & 1;
        const unsigned ansSpace2 = static_cast<unsigned>(shiftedSpaces >> k2) & 1;
        const unsigned outStop2 = k2 + v::LowestBit(~outSpaces >> k2);
        const unsigned ansStop2 = k2 + v::LowestBit(~shiftedSpaces >> k2);
        if (((outSpace2 | ansSpace2) & (after2 | (outSpace2 & ansSpace2))) != 0 && (outStop2 | ansStop2) < Span) {
          i += outStop2;
          j += ansStop2 - 1;
          stretch = i;
          continue;
        }
      }
    }
    i += outStop;
    j += ansStop;
    stretch = i;
  }
  return false;
}

// PassSpacesApart, or where the processor has AVX2 the pass of packed
// tokens, which does not wait on each difference as PassSpacesApart does.
// counted: whether passed holds the counts of what was passed (the AVX-512
// pass counts them), or they are still to be counted.
bool PassSpacesApartHere(bool caseSensitive, const unsigned char* out, std::size_t outEnd, std::size_t& i,
                         const unsigned char* ans, std::size_t ansEnd, std::size_t& j, std::size_t& stretch,
                         PassedCounts& passed, bool& counted) {
  counted = false;
  (void)passed;
#if TOKENCHECK_AVX2_INSTANCE
  const Tier tier = WidestAllowed();
  if (tier != Portable) {
    const std::size_t from = i;
#if TOKENCHECK_AVX512_INSTANCE
    if (tier == Avx512) {
      PassTokensPackedAvx512(out, outEnd, i, ans, ansEnd, j, caseSensitive, passed);
      counted = true;
    } else
#endif
      PassTokensPackedAvx2(out, outEnd, i, ans, ansEnd, j, caseSensitive);
    if (i != from) stretch = i;
    // It stops only at what the general step must see: a difference, a
    // block's end, a token longer than its windows.
    return false;
  }
#endif
  (void)caseSensitive;
  return PassSpacesApart(out, outEnd, i, ans, ansEnd, j, stretch);
}

}  // namespace

bool WideVectorsAllowed = true;
bool Avx512Allowed = true;

void PassAlikeSpans(const TokenOptions& options, std::int64_t& tokens, std::int64_t& outputLine,
                    std::int64_t& answerLine) {
  judgekit::InStream& output = judgekit::OutputStream;
  judgekit::InStream& answer = judgekit::AnswerStream;
  const std::span<const unsigned char> outSpan = output.Available(), ansSpan = answer.Available();
  const unsigned char* const out = outSpan.data();
  const unsigned char* const ans = ansSpan.data();
  const std::size_t outEnd = outSpan.size(), ansEnd = ansSpan.size();
  const v::Bytes end = v::Splat(End);
  std::size_t i = 0, j = 0;
  // Where the current alike stretch began in the output: at whitespace or
  // at a token's start, so a token met in it starts in it.
  std::size_t stretch = 0;
  // The bytes before these are counted already, by a pass that counts what
  // it passes; whitespace on both.
  std::size_t outCounted = 0, ansCounted = 0;
  // After a pass that counted what it passed, from outFrom and ansFrom to
  // outTo and ansTo: the bytes before it not yet counted, then its counts.
  auto addCounted = [&](std::size_t outFrom, std::size_t ansFrom, const PassedCounts& passed, std::size_t outTo,
                        std::size_t ansTo) {
    const Counts outCounts = CountIn(out + outCounted, outFrom - outCounted, true);
    tokens += outCounts.tokens + passed.tokens;
    outputLine += outCounts.lineFeeds + passed.outputLineFeeds;
    answerLine += CountIn(ans + ansCounted, ansFrom - ansCounted, false).lineFeeds + passed.answerLineFeeds;
    outCounted = outTo;
    ansCounted = ansTo;
  };
  std::size_t outAt, ansAt;  // where the pass ends
  const bool tolerant = options.absolute || options.relative;
  bool toleranceKnown = false;
  DecimalTolerance tolerance{};
  CloseNumberBounds bounds{};
  bool longRun = true;  // the last step was alike whole: a long stretch may follow
  bool afterNumber = false;  // just past two numbers taken within the tolerance
  for (;;) {
    // Identical bytes, 64 a step; not tried between differences a line apart.
#if TOKENCHECK_AVX512_INSTANCE
    if (longRun && WidestAllowed() == Avx512)
      PassAlikeWindowsAvx512(out, outEnd, i, ans, ansEnd, j, options.caseSensitive);
#endif
    while (longRun && outEnd - i >= 4 * v::Width && ansEnd - j >= 4 * v::Width) {
      const v::Bytes x0 = v::Load(out + i), x1 = v::Load(out + i + 16), x2 = v::Load(out + i + 32),
                     x3 = v::Load(out + i + 48);
      const v::Bytes y0 = v::Load(ans + j), y1 = v::Load(ans + j + 16), y2 = v::Load(ans + j + 32),
                     y3 = v::Load(ans + j + 48);
      const v::Bytes differ = v::Or(v::Or(v::Xor(x0, y0), v::Xor(x1, y1)), v::Or(v::Xor(x2, y2), v::Xor(x3, y3)));
      const v::Bytes ends =
          v::Or(v::Or(v::Equal(x0, end), v::Equal(x1, end)), v::Or(v::Equal(x2, end), v::Equal(x3, end)));
      if (v::Any(ends)) break;
      // Letters of another case throughout, up to case.
      if (v::Any(differ) &&
          (options.caseSensitive ||
           v::Any(v::Or(v::Or(v::Xor(Folded(x0), Folded(y0)), v::Xor(Folded(x1), Folded(y1))),
                        v::Or(v::Xor(Folded(x2), Folded(y2)), v::Xor(Folded(x3), Folded(y3)))))))
        break;
      i += 4 * v::Width;
      j += 4 * v::Width;
    }

    // Between numbers a line apart, the next difference is the next number.
    if (!options.spaceChangeSensitive && !afterNumber) {
      const std::size_t outFrom = i, ansFrom = j;
      PassedCounts passed;
      bool counted;
      const bool alikeWhole = PassSpacesApartHere(options.caseSensitive, out, outEnd, i, ans, ansEnd, j,
                                                  stretch, passed, counted);
      if (counted && (i != outFrom || j != ansFrom)) addCounted(outFrom, ansFrom, passed, i, j);
      if (alikeWhole) {
        longRun = true;
        continue;
      }
    }

    // Near a block's end both sides are copied out with EndMarker after
    // their data, so that the block's end stops the stretch as the data's end does.
    unsigned char outTail[v::Width], ansTail[v::Width];
    const unsigned char* a = out + i;
    const unsigned char* b = ans + j;
    const bool nearEnd = outEnd - i < v::Width || ansEnd - j < v::Width;
    if (nearEnd) {
      std::memset(outTail, End, v::Width);
      std::memset(ansTail, End, v::Width);
      std::memcpy(outTail, a, std::min(v::Width, outEnd - i));
      std::memcpy(ansTail, b, std::min(v::Width, ansEnd - j));
      a = outTail;
      b = ansTail;
    }
    const v::Bytes x = v::Load(a), y = v::Load(b);
    const v::Bytes ends = v::Equal(x, end);
    std::uint32_t alike = v::Bits(v::AndNot(v::Equal(x, y), ends));
    longRun = alike == 0xFFFF;
    afterNumber = false;
    if (longRun) {
      i += v::Width;
      j += v::Width;
      continue;
    }
    unsigned k = v::LowestBit(~alike & 0xFFFFu);
    if (!options.caseSensitive && SameLetter(a[k], b[k])) {
      alike = v::Bits(v::AndNot(v::Equal(Folded(x), Folded(y)), ends));
      if (alike == 0xFFFF) {
        i += v::Width;
        j += v::Width;
        continue;
      }
      k = v::LowestBit(~alike & 0xFFFFu);
    }
    const unsigned char outByte = a[k], ansByte = b[k];
    const bool afterSpace = i + k == stretch || IsSpace(out[i + k - 1]);
    const bool outSpace = IsSpace(outByte), ansSpace = IsSpace(ansByte);
    // Between tokens: both after whitespace, or both tokens ending here.
    const bool between = afterSpace || (outSpace && ansSpace);
    if (between && (outSpace || ansSpace) && !options.spaceChangeSensitive) {
      // Whitespace that differs, which only counts with space_change_sensitive:
      // each run is passed to its end, and a new stretch begins. Runs that
      // end in the 16 bytes at hand are read off their masks.
      const std::uint32_t outRun = ~v::Bits(SpaceLanes(x)) >> k, ansRun = ~v::Bits(SpaceLanes(y)) >> k;
      if (!nearEnd && (outRun & 0xFFFF) != 0 && (ansRun & 0xFFFF) != 0) {
        i += k + v::LowestBit(outRun);
        j += k + v::LowestBit(ansRun);
      } else {
        i += k + SpaceRun(out + i + k, outEnd - i - k);
        j += k + SpaceRun(ans + j + k, ansEnd - j - k);
        if (i >= outEnd || j >= ansEnd) {
          outAt = i;
          ansAt = j;
          break;
        }
      }
      stretch = i;
      continue;
    }
    i += k;
    j += k;
    outAt = i;
    ansAt = j;
    if (!between) {
      // Inside a token that differs, or one that goes on past a block's end:
      // back to its start, for the token-by-token comparison to take whole.
      // Mostly the whitespace before it is among the k bytes at hand.
      const std::uint32_t spacesBefore = v::Bits(SpaceLanes(x)) & ((1u << k) - 1);
      if (spacesBefore != 0) {
        outAt = i - k + v::HighestBit(spacesBefore) + 1;
      } else {
        while (outAt > stretch && !IsSpace(out[outAt - 1])) --outAt;
      }
      ansAt = j - (i - outAt);
    }
    if (tolerant) {
      // Two plain decimals clearly within the tolerance pass here too.
      if (!toleranceKnown) {
        tolerance = DecimalToleranceOf(options);
        bounds = CloseNumberBoundsOf(tolerance);
        toleranceKnown = true;
      }
      // Most often a run of such numbers follows, taken a window at a time.
      std::size_t outNext = outAt, ansNext = ansAt;
      CloseCounts passed;
      if (PassCloseNumbersHere(bounds, out, outEnd, outNext, ans, ansEnd, ansNext, passed)) {
        if (passed.counted)
          addCounted(outAt, ansAt, PassedCounts{passed.tokens, passed.lineFeeds, passed.lineFeeds}, outNext,
                     ansNext);
        i = outNext;
        j = ansNext;
        stretch = i;
        longRun = false;
        afterNumber = true;
        continue;
      }
      PlainDecimal expected, found;
      const std::size_t outLength = ReadPlainDecimal(out + outAt, outEnd - outAt, found);
      const std::size_t ansLength = outLength != 0 ? ReadPlainDecimal(ans + ansAt, ansEnd - ansAt, expected) : 0;
      if (ansLength != 0 && ProvenWithin(tolerance, expected, found)) {
        i = outAt + outLength;
        j = ansAt + ansLength;
        stretch = i;
        longRun = false;
        afterNumber = true;
        continue;
      }
    }
    break;
  }
  const Counts outCounts = CountIn(out + outCounted, outAt - outCounted, true);
  tokens += outCounts.tokens;
  outputLine += outCounts.lineFeeds;
  answerLine += CountIn(ans + ansCounted, ansAt - ansCounted, false).lineFeeds;
  output.Skip(static_cast<std::uint32_t>(outAt));
  answer.Skip(static_cast<std::uint32_t>(ansAt));
}

}  // namespace tokencheck
