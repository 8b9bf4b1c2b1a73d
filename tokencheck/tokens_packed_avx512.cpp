// The AVX-512 instances of the alike stretches' loops, 64 bytes a vector:
// the pass of packed tokens of tokens_packed_avx2.cpp, where vpcompressb
// packs a window's kept bytes in one step (the AVX2 pass spent most of its
// time on the tables and shuffles of four quarters a window); the identical
// and letter-case windows of PassAlikeSpans, and CountIn's count, read off
// mask registers. Only this file is compiled for AVX-512, and
// alike_spans.cpp calls it only when the processor and the system have it.
#include <algorithm>
#include <cstdint>

#include "judgekit/in_stream.h"

#include "streams/avx512_target.h"

#if JUDGEKIT_AVX512_INSTANCES
#include <immintrin.h>

JUDGEKIT_BEGIN_AVX512

#include "tokens_packed.h"

namespace tokencheck {
// Named, around an unnamed one: the single-file form of the program puts
// every source in one unit, beside the AVX2 instance's names.
namespace packed512 {
namespace {

// As in the AVX2 pass: windows of each side packed a stretch at most; the
// answer's side may take two more, to pack as many bytes as the output's.
constexpr unsigned MostWindows = 32;
constexpr unsigned AnswerExtra = 2;

unsigned Count(std::uint64_t bits) { return static_cast<unsigned>(_mm_popcnt_u64(bits)); }

__m512i Load(const unsigned char* p) { return _mm512_loadu_si512(p); }

// Whitespace: bytes 9 to 13 and 32. One permutation by the low six bits of
// each byte, from a table that holds c where c is whitespace and c ^ 1
// elsewhere: equal to the byte only where it is whitespace, as no byte whose
// low six bits are c is c ^ 1.
__mmask64 SpaceBits(__m512i x) {
  // From byte 63 down to byte 0.
  const __m512i table = _mm512_set_epi8(62, 63, 60, 61, 58, 59, 56, 57, 54, 55, 52, 53, 50, 51, 48, 49, 46, 47, 44,
                                        45, 42, 43, 40, 41, 38, 39, 36, 37, 34, 35, 32, 32, 30, 31, 28, 29, 26, 27,
                                        24, 25, 22, 23, 20, 21, 18, 19, 16, 17, 14, 15, 13, 12, 11, 10, 9, 9, 6, 7,
                                        4, 5, 2, 3, 0, 1);
  // The table twice, as two tables (bit 6 chooses one): gcc 12's one-table
  // permutation starts from an undefined vector and warns of it.
  return _mm512_cmpeq_epi8_mask(_mm512_permutex2var_epi8(table, x, table), x);
}

// ASCII capitals as small letters.
__m512i Folded(__m512i x) {
  const __mmask64 capital =
      _mm512_cmple_epu8_mask(_mm512_sub_epi8(x, _mm512_set1_epi8('A')), _mm512_set1_epi8('Z' - 'A'));
  return _mm512_mask_add_epi8(x, capital, x, _mm512_set1_epi8(0x20));
}

// x with each byte of whitespace a space, and ASCII capitals small where fold.
__m512i Plainly(__m512i x, bool fold) {
  x = _mm512_mask_mov_epi8(x, SpaceBits(x), _mm512_set1_epi8(' '));
  return fold ? Folded(x) : x;
}

// One side's windows packed: bytes[start[w] .. start[w + 1]) from window w,
// whose bytes kept are the set bits of kept[w]. Room for a whole vector
// stored past the last window's bytes.
// With each window's whitespace kept and line feeds, as bits, and how many
// the windows before it hold, for the count of what is passed: the tokens
// passed are those the kept whitespace ends (TokensBefore).
struct Packed {
  alignas(64) unsigned char bytes[(MostWindows + AnswerExtra + 1) * 64];
  std::uint32_t start[MostWindows + AnswerExtra + 1];
  std::uint64_t kept[MostWindows + AnswerExtra];
  std::uint64_t keptSpaces[MostWindows + AnswerExtra];
  std::uint64_t lineFeeds[MostWindows + AnswerExtra];
  std::uint32_t keptSpacesBefore[MostWindows + AnswerExtra + 1];
  std::uint32_t lineFeedsBefore[MostWindows + AnswerExtra + 1];
  unsigned windows;
  std::uint32_t Length() const { return start[windows]; }
};

// 1 when the byte before p[at] is a token's.
std::uint64_t AfterToken(const unsigned char* p, std::size_t at) {
  if (at == 0) return 0;
  const unsigned char byte = p[at - 1];
  return byte != 32 && (byte < 9 || byte > 13);
}

// As the AVX2 Pack, but each run of whitespace before a token is kept as its
// last byte, as it is (not as a space, nor letters folded): the output's
// "12 \r\n" packs to the answer's "12\n", so the comparison that follows
// finds them identical and needs no more than a compare a window. p's
// windows, from p[0], while a whole window is left of the n bytes, it holds
// no EndMarker, fewer than most are packed and fewer bytes than enough.
void Pack(const unsigned char* p, std::size_t n, unsigned most, std::uint32_t enough, Packed& packed) {
  const __m512i end = _mm512_set1_epi8(static_cast<char>(judgekit::EndMarker)), lineFeed = _mm512_set1_epi8(10);
  std::uint32_t length = 0, keptSpaceCount = 0, lineFeedCount = 0;
  unsigned w = 0;
  const std::size_t whole = n / 64;
  if (whole < most) most = static_cast<unsigned>(whole);
  __m512i x = most != 0 ? Load(p) : _mm512_setzero_si512();
  std::uint64_t spaces = SpaceBits(x);
  for (; w < most && length < enough; ++w) {
    if (_mm512_cmpeq_epi8_mask(x, end) != 0) break;
    // Whether the byte after this window is whitespace: a run that reaches
    // past the bytes at hand is dropped whole, as nothing shows it ends.
    __m512i next = x;
    std::uint64_t nextSpaces = 1;
    if (w + 1 < whole) {
      next = Load(p + 64 * (w + 1));
      nextSpaces = SpaceBits(next);
    } else if (64 * (w + 1) < n) {
      nextSpaces = !AfterToken(p, 64 * (w + 1) + 1);
    }
    const std::uint64_t tokens = ~spaces;
    // Every token byte, and the last byte of each run of whitespace before one.
    const std::uint64_t kept = tokens | (spaces & ~((spaces >> 1) | (nextSpaces << 63)));
    const std::uint64_t keptSpaces = spaces & kept, lineFeeds = _mm512_cmpeq_epi8_mask(x, lineFeed);
    packed.keptSpaces[w] = keptSpaces;
    packed.lineFeeds[w] = lineFeeds;
    packed.keptSpacesBefore[w] = keptSpaceCount;
    packed.lineFeedsBefore[w] = lineFeedCount;
    keptSpaceCount += Count(keptSpaces);
    lineFeedCount += Count(lineFeeds);
    packed.start[w] = length;
    packed.kept[w] = kept;
    // The register form, then a plain store: the form that stores to memory
    // is much slower on some processors that have it.
    _mm512_storeu_si512(packed.bytes + length, _mm512_maskz_compress_epi8(kept, x));
    length += Count(kept);
    x = next;
    spaces = nextSpaces;
  }
  packed.windows = w;
  packed.start[w] = length;
  packed.keptSpacesBefore[w] = keptSpaceCount;
  packed.lineFeedsBefore[w] = lineFeedCount;
}

// Where packed byte at came from, from the first window's start: the place
// of the right set bit of its window's kept bits.
std::size_t SourceOf(const Packed& packed, std::uint32_t at) {
  // The window: how many of the windows after the first start at or before
  // at, 16 starts a compare, loaded under a mask so that no start past the
  // last window's is read.
  const __m512i bound = _mm512_set1_epi32(static_cast<int>(at));
  unsigned w = 0;
  for (unsigned k = 0; k < packed.windows; k += 16) {
    const __mmask16 in = static_cast<__mmask16>(_bzhi_u32(0xFFFF, packed.windows - k));
    w += Count(_mm512_mask_cmple_epu32_mask(in, _mm512_maskz_loadu_epi32(in, packed.start + 1 + k), bound));
  }
  const std::uint64_t bit = _pdep_u64(std::uint64_t{1} << (at - packed.start[w]), packed.kept[w]);
  return 64 * std::size_t{w} + static_cast<std::size_t>(_tzcnt_u64(bit));
}

// The set bits among the first n of masks, 64 a mask, where before[w]
// counts those of the masks before w: the token starts or line feeds in the
// first n bytes of a side's windows.
std::int64_t BitsBelow(const std::uint64_t* masks, const std::uint32_t* before, std::size_t n) {
  const std::size_t whole = n / 64;
  const unsigned rest = static_cast<unsigned>(n % 64);
  return std::int64_t{before[whole]} + (rest == 0 ? 0 : Count(_bzhi_u64(masks[whole], rest)));
}

// The tokens that start in the first n bytes of a packed side's windows,
// where n is the source of a packed byte of whitespace (SourceOf) and
// afterToken is 1 when the windows' first byte follows a token's: every
// token before it is followed by one byte of whitespace kept, and the
// packed bytes never hold whitespace after whitespace, so those are the
// whitespace kept before it and the one at it, less one where the packed
// bytes begin with whitespace or with the rest of a token.
std::int64_t TokensBefore(const Packed& packed, std::size_t n, std::uint64_t afterToken) {
  const bool spaceFirst = !AfterToken(packed.bytes, 1);
  return BitsBelow(packed.keptSpaces, packed.keptSpacesBefore, n) + 1 -
         static_cast<std::int64_t>(spaceFirst ? 1 : afterToken);
}

// A side compared as it is, unpacked: each window's line feeds and token
// starts, and how many the windows before it hold.
struct Plain {
  std::uint64_t lineFeeds[MostWindows + 1], starts[MostWindows + 1];
  std::uint32_t lineFeedsBefore[MostWindows + 2], startsBefore[MostWindows + 2];
};

// One side's bytes as they are (raw), against the other's packed ones, where
// packing the raw side would keep every byte of it (one byte of whitespace
// after each token, as judges' answers mostly are): no packing of its own,
// and packed place k is its byte k. Sets alike to the length of the common
// start and keeps the raw side's line feeds, and its token starts where
// CountStarts (the output's are counted), in plain; false, having set
// nothing that counts, where a byte packing would drop comes first. Such a
// byte would differ from the packed side, which never has two spaces in a
// row, so the raw side is packed from there on instead: else each one would
// end the pass, as on every line of a CR LF answer.
template <bool CountStarts>
bool ComparePlain(const Packed& packed, const unsigned char* raw, std::size_t rawLeft, bool fold,
                  std::uint64_t afterToken, std::uint32_t& common, std::uint32_t& alike, Plain& plain) {
  const __m512i lineFeed = _mm512_set1_epi8(10);
  common = static_cast<std::uint32_t>(std::min<std::size_t>(packed.Length(), rawLeft));
  std::uint32_t lineFeedCount = 0, startCount = 0;
  // Window at of the raw side, y, in its lanes: 0 where it is alike, 1
  // where it differs (alike set), 2 where a byte packing drops comes first.
  auto window = [&](std::uint32_t at, std::uint64_t lanes, __m512i y) __attribute__((always_inline)) {
    const __m512i x = _mm512_load_si512(packed.bytes + at);
    // An EndMarker byte differs from every packed byte, which holds none.
    std::uint64_t differ = _mm512_cmpneq_epi8_mask(x, y) & lanes;
    std::uint64_t tokens = 0;
    if constexpr (CountStarts) {
      tokens = ~SpaceBits(y) & lanes;
      const std::uint64_t starts = tokens & ~((tokens << 1) | afterToken);
      plain.starts[at / 64] = starts;
      plain.startsBefore[at / 64] = startCount;
      startCount += Count(starts);
    }
    const std::uint64_t feeds = _mm512_cmpeq_epi8_mask(y, lineFeed) & lanes;
    plain.lineFeeds[at / 64] = feeds;
    plain.lineFeedsBefore[at / 64] = lineFeedCount;
    lineFeedCount += Count(feeds);
    // Where the window is identical, it is alike, and no byte of it but the
    // first can be one packing drops: the packed side never has whitespace
    // after whitespace. Such a first byte is whitespace where the packed side
    // has whitespace too. Else the window is judged byte by byte.
    if (differ != 0) {
      const std::uint64_t after = CountStarts || at == 0 ? afterToken : AfterToken(raw, at);
      const std::uint64_t spaces = SpaceBits(y) & lanes, rawTokens = ~spaces & lanes;
      const std::uint64_t dropped = spaces & ~((rawTokens << 1) | after);
      differ = _mm512_cmpneq_epi8_mask(Plainly(x, fold), Plainly(y, fold)) & lanes;
      if (dropped != 0 && (differ == 0 || _tzcnt_u64(dropped) <= _tzcnt_u64(differ))) return 2;
      if (differ != 0) {
        alike = at + static_cast<std::uint32_t>(_tzcnt_u64(differ));
        return 1;
      }
    }
    if constexpr (CountStarts) afterToken = tokens >> 63;
    return 0;
  };
  const std::uint64_t all = ~std::uint64_t{0};
  std::uint32_t at = 0;
  int found = 0;
  for (; found == 0 && common - at >= 64; at += 64) found = window(at, all, _mm512_loadu_si512(raw + at));
  // Never a byte past the block's end: the last window's load is masked.
  if (found == 0 && at < common) {
    const std::uint64_t lanes = _bzhi_u64(all, common - at);
    const __m512i y = _mm512_maskz_loadu_epi8(lanes, raw + at);
    found = window(at, lanes, y);
  }
  if (found != 0) return found == 1;
  plain.lineFeedsBefore[(common + 63) / 64] = lineFeedCount;
  if constexpr (CountStarts) plain.startsBefore[(common + 63) / 64] = startCount;
  alike = common;
  return true;
}

// The common start of two packed sides: the length of the first common bytes.
std::uint32_t AlikeLength(const Packed& a, const Packed& b, bool fold) {
  const std::uint32_t common = std::min(a.Length(), b.Length());
  for (std::uint32_t at = 0; at < common; at += 64) {
    const __m512i x = _mm512_load_si512(a.bytes + at), y = _mm512_load_si512(b.bytes + at);
    std::uint64_t differ = _mm512_cmpneq_epi8_mask(x, y);
    if (differ != 0) differ = _mm512_cmpneq_epi8_mask(Plainly(x, fold), Plainly(y, fold));
    // Bytes past the common length are left from before or never written.
    if (common - at < 64) differ = _bzhi_u64(differ, common - at);
    if (differ != 0) return at + static_cast<std::uint32_t>(_tzcnt_u64(differ));
  }
  return common;
}

// One round's comparison of a side a and a side b: a packed, its windows
// at most; b compared as it is where mayBePlain, else (or where that fails)
// packed to as many bytes as a, two windows more at most. Sets common and
// alike as ComparePlain does; true where b was compared as it is.
template <bool CountStarts>
bool CompareRound(const unsigned char* a, std::size_t aLeft, Packed& aPacked, const unsigned char* b,
                  std::size_t bLeft, std::uint64_t bAfterToken, Packed& bPacked,
                  bool fold, unsigned windows, bool mayBePlain, Plain& plain, std::uint32_t& common,
                  std::uint32_t& alike) {
  Pack(a, aLeft, windows, ~std::uint32_t{0}, aPacked);
  if (mayBePlain && ComparePlain<CountStarts>(aPacked, b, bLeft, fold, bAfterToken, common, alike, plain))
    return true;
  Pack(b, bLeft, windows + AnswerExtra, aPacked.Length(), bPacked);
  common = std::min(aPacked.Length(), bPacked.Length());
  alike = AlikeLength(aPacked, bPacked, fold);
  return false;
}

}  // namespace
}  // namespace packed512

void PassTokensPackedAvx512(const unsigned char* out, std::size_t outEnd, std::size_t& i,
                            const unsigned char* ans, std::size_t ansEnd, std::size_t& j, bool caseSensitive,
                            PassedCounts& counts) {
  const bool fold = !caseSensitive;
  counts = PassedCounts{0, 0, 0};
  // One window a side first: where tokens differ near by, little is packed in vain.
  unsigned windows = 1;
  // Until a byte of that side that packing drops is met, past the span's
  // start: the answer compared as it is, else the output (as where the
  // answer has CR LF and the output not).
  bool plainAnswer = true, plainOutput = true;
  packed512::Packed output, answer;
  packed512::Plain plain;
  for (;;) {
    // The side packed first: the output, unless only it may be plain.
    const bool answerFirst = !plainAnswer && plainOutput;
    std::uint32_t common = 0, alike = 0;  // alike: the length of the streams' common start
    bool plainHere = false;               // the side not packed first compared as it is
    if (!answerFirst) {
      plainHere = packed512::CompareRound<false>(out + i, outEnd - i, output, ans + j, ansEnd - j,
                                                 packed512::AfterToken(ans, j), answer, fold, windows,
                                                 plainAnswer, plain, common, alike);
      // Nothing is known of the byte before the span's first, so whitespace
      // there counts as dropped. PassAlikeSpans is entered right after a
      // token, at whitespace, and mostly comes here first: the answer may
      // well be plain from the next round on.
      plainAnswer = plainAnswer && (plainHere || j == 0);
    } else {
      plainHere = packed512::CompareRound<true>(ans + j, ansEnd - j, answer, out + i, outEnd - i,
                                                packed512::AfterToken(out, i), output, fold, windows, true,
                                                plain, common, alike);
      // Only from the second round on: a round has passed bytes, so the
      // byte before the output's cursor is known.
      plainOutput = plainHere;
    }
    const packed512::Packed& first = answerFirst ? answer : output;
    const bool outputPlain = answerFirst && plainHere, answerPlain = !answerFirst && plainHere;
    // The last space of the common start: the tokens before it are whole
    // and alike on both sides.
    std::uint32_t at = alike & ~63u;
    std::uint64_t spaces = 0;
    for (;;) {
      spaces = _bzhi_u64(packed512::SpaceBits(_mm512_load_si512(first.bytes + at)), std::min(alike - at, 64u));
      if (spaces != 0 || at == 0) break;
      at -= 64;
    }
    if (spaces == 0) return;
    at += 63 - static_cast<unsigned>(__builtin_clzll(spaces));
    const std::size_t passed = outputPlain ? at : packed512::SourceOf(output, at);
    counts.tokens += outputPlain ? packed512::BitsBelow(plain.starts, plain.startsBefore, passed)
                                 : packed512::TokensBefore(output, passed, packed512::AfterToken(out, i));
    counts.outputLineFeeds += outputPlain
                                  ? packed512::BitsBelow(plain.lineFeeds, plain.lineFeedsBefore, passed)
                                  : packed512::BitsBelow(output.lineFeeds, output.lineFeedsBefore, passed);
    i += passed;
    const std::size_t answerPassed = answerPlain ? at : packed512::SourceOf(answer, at);
    counts.answerLineFeeds +=
        answerPlain ? packed512::BitsBelow(plain.lineFeeds, plain.lineFeedsBefore, answerPassed)
                    : packed512::BitsBelow(answer.lineFeeds, answer.lineFeedsBefore, answerPassed);
    j += answerPassed;
    // A difference, or the windows run out: the general step goes on. So
    // too when a side passed nothing (its windows packed to the space the
    // cursors stand at): the next round might pack the same again.
    if (alike != common || first.windows < windows || passed == 0 || answerPassed == 0) return;
    windows = packed512::MostWindows;
  }
}

void PassAlikeWindowsAvx512(const unsigned char* out, std::size_t outEnd, std::size_t& i,
                            const unsigned char* ans, std::size_t ansEnd, std::size_t& j,
                            bool caseSensitive) {
  const __m512i end = _mm512_set1_epi8(static_cast<char>(judgekit::EndMarker));
  std::size_t a = i, b = j;
  for (; outEnd - a >= 64 && ansEnd - b >= 64; a += 64, b += 64) {
    const __m512i x = packed512::Load(out + a), y = packed512::Load(ans + b);
    if (_mm512_cmpeq_epi8_mask(x, end) != 0) break;
    if (_mm512_cmpneq_epi8_mask(x, y) != 0 &&
        (caseSensitive || _mm512_cmpneq_epi8_mask(packed512::Folded(x), packed512::Folded(y)) != 0))
      break;
  }
  i = a;
  j = b;
}

void CountTokensAvx512(const unsigned char* p, std::size_t n, bool tokens, std::int64_t& tokenCount,
                       std::int64_t& lineFeeds) {
  const __m512i lineFeed = _mm512_set1_epi8(10);
  std::uint64_t afterToken = 0;  // p[0] follows whitespace
  std::int64_t starts = 0, feeds = 0;
  std::size_t at = 0;
  for (; n - at >= 64; at += 64) {
    const __m512i x = packed512::Load(p + at);
    feeds += packed512::Count(_mm512_cmpeq_epi8_mask(x, lineFeed));
    if (tokens) {
      const std::uint64_t inToken = ~static_cast<std::uint64_t>(packed512::SpaceBits(x));
      starts += packed512::Count(inToken & ~((inToken << 1) | afterToken));
      afterToken = inToken >> 63;
    }
  }
  // The last bytes, fewer than 64, as a masked load, which reads none past n.
  if (at < n) {
    const __mmask64 in = _bzhi_u64(~std::uint64_t{0}, static_cast<unsigned>(n - at));
    const __m512i x = _mm512_maskz_loadu_epi8(in, p + at);
    feeds += packed512::Count(_mm512_cmpeq_epi8_mask(x, lineFeed));
    if (tokens) {
      const std::uint64_t inToken = ~static_cast<std::uint64_t>(packed512::SpaceBits(x)) & in;
      starts += packed512::Count(inToken & ~((inToken << 1) | afterToken));
    }
  }
  tokenCount = starts;
  lineFeeds = feeds;
}

}  // namespace tokencheck

JUDGEKIT_END_AVX512

#endif
