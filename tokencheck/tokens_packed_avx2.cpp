// Alike tokens between whitespace that differs, a stretch of 64-byte windows
// at a time: each side's windows are packed into one stream of its tokens'
// bytes (folded up to letter case) with a single space for each run of
// whitespace after a token, and the two streams are compared as bytes. A
// window is packed without looking at where the other side's differences
// are, so nothing waits on where the last difference ended but the few
// steps between one stretch and the next (the step by step pass took about
// 10 ns a line, waiting so). Only this file is compiled for AVX2, and
// alike_spans.cpp calls it only when the processor has it.
#include <algorithm>
#include <cstdint>

#include "judgekit/in_stream.h"

#include "streams/avx2_target.h"

#if JUDGEKIT_AVX2_INSTANCES
#include <immintrin.h>

JUDGEKIT_BEGIN_AVX2

#include "tokens_packed.h"

namespace tokencheck {
// Named, around an unnamed one: the single-file form of the program puts
// every source in one unit, beside alike_spans.cpp's vectors of 16 bytes
// and the AVX-512 instance's names.
namespace packed256 {
namespace {

// Windows of each side packed a stretch at most; the answer's side may take
// two more, to pack as many bytes as the output's.
constexpr unsigned MostWindows = 32;
constexpr unsigned AnswerExtra = 2;

// For each mask of 8 bytes, the places of its set bits, lowest first: the
// shuffle that packs those bytes to the front; for the low and the high
// half of 16 bytes.
struct PackingTable {
  std::uint64_t low[256], high[256];
  constexpr PackingTable() : low{}, high{} {
    for (unsigned mask = 0; mask < 256; ++mask) {
      unsigned k = 0;
      for (unsigned bit = 0; bit < 8; ++bit) {
        if ((mask >> bit) & 1) {
          low[mask] |= std::uint64_t{bit} << (8 * k);
          high[mask] |= std::uint64_t{bit + 8} << (8 * k++);
        }
      }
    }
  }
};
constexpr PackingTable Packing;

unsigned Count(std::uint64_t bits) { return static_cast<unsigned>(__builtin_popcountll(bits)); }

std::uint64_t Bits(__m256i low, __m256i high) {
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(low))} |
         std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
}

// Lanes of whitespace: bytes 9 to 13 and 32.
__m256i SpaceLanes(__m256i x) {
  const __m256i low = _mm256_sub_epi8(x, _mm256_set1_epi8(9));
  return _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_min_epu8(low, _mm256_set1_epi8(4)), low),
                         _mm256_cmpeq_epi8(x, _mm256_set1_epi8(32)));
}

// ASCII capitals as small letters.
__m256i Folded(__m256i x) {
  const __m256i letter = _mm256_sub_epi8(x, _mm256_set1_epi8('A'));
  const __m256i capital = _mm256_cmpeq_epi8(_mm256_min_epu8(letter, _mm256_set1_epi8('Z' - 'A')), letter);
  return _mm256_or_si256(x, _mm256_and_si256(capital, _mm256_set1_epi8(0x20)));
}

// One side's windows packed: bytes[start[w] .. start[w + 1]) from window w,
// whose bytes kept are the set bits of kept[w].
struct Packed {
  alignas(32) unsigned char bytes[(MostWindows + AnswerExtra + 1) * 64];
  std::uint32_t start[MostWindows + AnswerExtra + 1];
  std::uint64_t kept[MostWindows + AnswerExtra];
  unsigned windows;
  std::uint32_t Length() const { return start[windows]; }
};

// Packs the 16 bytes of x whose bits are set in mask to bytes + length.
void PackQuarter(__m128i x, unsigned mask, unsigned char* bytes, std::uint32_t& length) {
  const unsigned low = mask & 0xFF, high = mask >> 8;
  const __m128i order = _mm_castpd_si128(
      _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&Packing.low[low]))),
                   reinterpret_cast<const double*>(&Packing.high[high])));
  const __m128i packed = _mm_shuffle_epi8(x, order);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes + length), packed);
  length += Count(low);
  // An unaligned store of the high half: _mm_storeh_pd's double* would ask for alignment.
  _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes + length), _mm_unpackhi_epi64(packed, packed));
  length += Count(high);
}

// Packs p's windows, from p[0], while a whole window is left of the n
// bytes, it holds no EndMarker, fewer than most are packed and fewer bytes
// than enough. afterToken: 1 when p[0] follows a token's byte, so that
// whitespace there ends that token.
void Pack(const unsigned char* p, std::size_t n, bool fold, unsigned most, std::uint32_t enough,
          std::uint64_t afterToken, Packed& packed) {
  const __m256i end = _mm256_set1_epi8(static_cast<char>(judgekit::EndMarker)), space = _mm256_set1_epi8(' ');
  std::uint32_t length = 0;
  unsigned w = 0;
  if (n / 64 < most) most = static_cast<unsigned>(n / 64);
  for (; w < most && length < enough; ++w) {
    __m256i x0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 64 * w));
    __m256i x1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 64 * w + 32));
    const __m256i ends = _mm256_or_si256(_mm256_cmpeq_epi8(x0, end), _mm256_cmpeq_epi8(x1, end));
    if (!_mm256_testz_si256(ends, ends)) break;
    const __m256i s0 = SpaceLanes(x0), s1 = SpaceLanes(x1);
    const std::uint64_t spaces = Bits(s0, s1), tokens = ~spaces;
    // Every token byte, and the first byte of each run of whitespace after one.
    const std::uint64_t kept = tokens | (spaces & ((tokens << 1) | afterToken));
    afterToken = tokens >> 63;
    if (fold) {
      x0 = Folded(x0);
      x1 = Folded(x1);
    }
    x0 = _mm256_blendv_epi8(x0, space, s0);
    x1 = _mm256_blendv_epi8(x1, space, s1);
    packed.start[w] = length;
    packed.kept[w] = kept;
    // A window with no whitespace after the first of a run is copied as it is:
    // always so on the side with single spaces and LFs.
    if (kept == ~std::uint64_t{0}) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(packed.bytes + length), x0);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(packed.bytes + length + 32), x1);
      length += 64;
      continue;
    }
    PackQuarter(_mm256_castsi256_si128(x0), static_cast<unsigned>(kept & 0xFFFF), packed.bytes, length);
    PackQuarter(_mm256_extracti128_si256(x0, 1), static_cast<unsigned>((kept >> 16) & 0xFFFF), packed.bytes, length);
    PackQuarter(_mm256_castsi256_si128(x1), static_cast<unsigned>((kept >> 32) & 0xFFFF), packed.bytes, length);
    PackQuarter(_mm256_extracti128_si256(x1, 1), static_cast<unsigned>(kept >> 48), packed.bytes, length);
  }
  packed.windows = w;
  packed.start[w] = length;
}

// The place of the k-th set bit of bits (from 0), which has more than k.
unsigned PlaceOfBit(std::uint64_t bits, unsigned k) {
  unsigned place = 0;
  for (unsigned half = 32; half >= 8; half /= 2) {
    const unsigned below = Count(bits & ((std::uint64_t{1} << half) - 1));
    if (below <= k) {
      k -= below;
      bits >>= half;
      place += half;
    }
  }
  for (; k != 0; --k) bits &= bits - 1;
  return place + static_cast<unsigned>(__builtin_ctzll(bits));
}

// 1 when the byte before p[at] is a token's.
std::uint64_t AfterToken(const unsigned char* p, std::size_t at) {
  if (at == 0) return 0;
  const unsigned char byte = p[at - 1];
  return byte != 32 && (byte < 9 || byte > 13);
}

// Where packed byte at came from, from the first window's start.
std::size_t SourceOf(const Packed& packed, std::uint32_t at) {
  unsigned w = 0;
  while (packed.start[w + 1] <= at) ++w;
  return 64 * std::size_t{w} + PlaceOfBit(packed.kept[w], at - packed.start[w]);
}

}  // namespace
}  // namespace packed256

void PassTokensPackedAvx2(const unsigned char* out, std::size_t outEnd, std::size_t& i, const unsigned char* ans,
                          std::size_t ansEnd, std::size_t& j, bool caseSensitive) {
  const __m256i space = _mm256_set1_epi8(' ');
  // One window a side first: where tokens differ near by, little is packed in vain.
  unsigned windows = 1;
  packed256::Packed output, answer;
  for (;;) {
    packed256::Pack(out + i, outEnd - i, !caseSensitive, windows, ~std::uint32_t{0},
                    packed256::AfterToken(out, i), output);
    packed256::Pack(ans + j, ansEnd - j, !caseSensitive, windows + packed256::AnswerExtra, output.Length(),
                    packed256::AfterToken(ans, j), answer);
    const std::uint32_t common = std::min(output.Length(), answer.Length());
    std::uint32_t alike = common;  // the length of the streams' common start
    for (std::uint32_t at = 0; at < common; at += 32) {
      const __m256i a = _mm256_load_si256(reinterpret_cast<const __m256i*>(output.bytes + at));
      const __m256i b = _mm256_load_si256(reinterpret_cast<const __m256i*>(answer.bytes + at));
      std::uint32_t differ = ~static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, b)));
      // Bytes past the common length were never written.
      if (common - at < 32) differ &= (std::uint32_t{1} << (common - at)) - 1;
      if (differ != 0) {
        alike = at + static_cast<std::uint32_t>(__builtin_ctz(differ));
        break;
      }
    }
    // The last space of the common start: the tokens before it are whole
    // and alike on both sides.
    std::uint32_t at = alike & ~31u;
    std::uint64_t spaces = 0;
    for (;;) {
      const __m256i a = _mm256_load_si256(reinterpret_cast<const __m256i*>(output.bytes + at));
      spaces = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, space))) &
               ((std::uint64_t{1} << std::min(alike - at, 32u)) - 1);
      if (spaces != 0 || at == 0) break;
      at -= 32;
    }
    if (spaces == 0) return;
    at += 63 - static_cast<unsigned>(__builtin_clzll(spaces));
    const std::size_t passed = packed256::SourceOf(output, at);
    i += passed;
    j += packed256::SourceOf(answer, at);
    // A difference, or the windows run out: the general step goes on. So
    // too when nothing passed (the one side's windows packed to the space
    // the cursors stand at): the next round would pack the same again.
    if (alike != common || output.windows < windows || passed == 0) return;
    windows = packed256::MostWindows;
  }
}

}  // namespace tokencheck

JUDGEKIT_END_AVX2

#endif
