// The scans run over every byte of the two files, so they set linecheck's
// speed; they work through byte_vectors.h, sixteen bytes at a time.
#include "line_scan.h"

#include <cstring>

#include "line_compare.h"
#include "lines_apart_avx2.h"
#include "lines_packed_avx512.h"
#include "platform/platform.h"
#include "streams/byte_vectors.h"

namespace linecheck {

#if LINECHECK_AVX2_INSTANCE
// In common_run_avx2.cpp: CommonRunOn's long loop on AVX2 vectors over the
// whole windows of 64 bytes from at, with the line ends counted so far and
// the CR carry. True where the run stops in them, at and ends then there;
// false past the last whole window, at, ends and carry then there.
bool CommonRunWindowsAvx2(const unsigned char* a, const unsigned char* b, std::size_t n, std::size_t& at,
                          std::uint64_t& ends, std::uint64_t& carry);
#endif
#if LINECHECK_AVX512_INSTANCE
// In common_run_avx512.cpp: the same on AVX-512.
bool CommonRunWindowsAvx512(const unsigned char* a, const unsigned char* b, std::size_t n, std::size_t& at,
                            std::uint64_t& ends, std::uint64_t& carry);
#endif

namespace v = judgekit::vectors;

namespace {

constexpr unsigned char Cr = 13, Lf = 10, Eof = 26;

// CommonRunOn's long loop on the widest vectors the processor has, as
// CommonRunWindowsAvx2 says; false, having done nothing, where it has none.
bool CommonRunWindowsHere(const unsigned char* a, const unsigned char* b, std::size_t n, std::size_t& at,
                          std::uint64_t& ends, std::uint64_t& carry) {
#if LINECHECK_AVX512_INSTANCE
  static const bool HasAvx512 = judgekit::platform::ProcessorHasAvx512();
  if (HasAvx512 && WideVectorsAllowed && Avx512Allowed) return CommonRunWindowsAvx512(a, b, n, at, ends, carry);
#endif
#if LINECHECK_AVX2_INSTANCE
  static const bool HasAvx2 = judgekit::platform::ProcessorHasAvx2();
  if (HasAvx2 && WideVectorsAllowed) return CommonRunWindowsAvx2(a, b, n, at, ends, carry);
#endif
  (void)a, (void)b, (void)n, (void)at, (void)ends, (void)carry;
  return false;
}

// Line-end bits of a span from its CR and LF bits; carry is 1 when the byte
// before the span is a CR.
inline std::uint64_t LineEndBits(std::uint64_t crs, std::uint64_t lfs, std::uint64_t carry) {
  return crs | (lfs & ~((crs << 1) | carry));
}

}  // namespace

std::size_t CommonRunOn(const unsigned char* a, const unsigned char* b, std::size_t n, std::uint64_t lineEnds,
                        std::uint64_t& total) {
  const v::Bytes cr = v::Splat(Cr), lf = v::Splat(Lf), eof = v::Splat(Eof);
  std::uint64_t ends = lineEnds;
  std::uint64_t carry = 0;  // 1 when the byte before `at` is a CR
  std::size_t at = 0;
  // Most runs that get here end within a few vectors; the long loop only
  // pays off beyond them.
  for (int step = 0; step < 3 && n - at >= v::Width; ++step, at += v::Width) {
    v::Bytes x = v::Load(a + at);
    std::uint32_t crs = v::Bits(v::Equal(x, cr));
    std::uint32_t stops = (~v::Bits(v::Equal(x, v::Load(b + at))) & 0xFFFFu) | v::Bits(v::Equal(x, eof));
    std::uint32_t endBits = static_cast<std::uint32_t>(LineEndBits(crs, v::Bits(v::Equal(x, lf)), carry));
    if (stops != 0) {
      unsigned k = v::LowestBit(stops);
      endBits &= (1u << k) - 1;
      total = ends + (endBits == 0 ? 0 : v::BitCount(endBits));
      return at + k;
    }
    ends += endBits == 0 ? 0 : v::BitCount(endBits & 0xFFFFu);
    carry = crs >> 15;
  }
  if (CommonRunWindowsHere(a, b, n, at, ends, carry)) {
    total = ends;
    return at;
  }
  // Chunks of 64 bytes (none are left after the wide loop). One with no
  // difference, CR or byte 26 (nearly all, on LF files) only adds its LFs
  // to per-lane counters; any other gets exact bit masks.
  v::Bytes counts = v::Zero();
  unsigned rounds = 0;
  for (; n - at >= 4 * v::Width; at += 4 * v::Width) {
    const unsigned char* p = a + at;
    const unsigned char* q = b + at;
    v::Bytes a0 = v::Load(p), a1 = v::Load(p + 16), a2 = v::Load(p + 32), a3 = v::Load(p + 48);
    v::Bytes b0 = v::Load(q), b1 = v::Load(q + 16), b2 = v::Load(q + 32), b3 = v::Load(q + 48);
    v::Bytes differ = v::Or(v::Or(v::Xor(a0, b0), v::Xor(a1, b1)), v::Or(v::Xor(a2, b2), v::Xor(a3, b3)));
    v::Bytes special =
        v::Or(v::Or(v::Or(v::Equal(a0, cr), v::Equal(a0, eof)), v::Or(v::Equal(a1, cr), v::Equal(a1, eof))),
              v::Or(v::Or(v::Equal(a2, cr), v::Equal(a2, eof)), v::Or(v::Equal(a3, cr), v::Equal(a3, eof))));
    if (carry == 0 && !v::Any(v::Or(differ, special))) {
      counts = v::Subtract(v::Subtract(counts, v::Equal(a0, lf)), v::Equal(a1, lf));
      counts = v::Subtract(v::Subtract(counts, v::Equal(a2, lf)), v::Equal(a3, lf));
      // At most four per lane a round: emptied before a lane can wrap.
      if (++rounds == 63) {
        ends += v::SumLanes(counts);
        counts = v::Zero();
        rounds = 0;
      }
      continue;
    }
    std::uint64_t same = v::Bits64(v::Equal(a0, b0), v::Equal(a1, b1), v::Equal(a2, b2), v::Equal(a3, b3));
    std::uint64_t eofs =
        v::Bits64(v::Equal(a0, eof), v::Equal(a1, eof), v::Equal(a2, eof), v::Equal(a3, eof));
    std::uint64_t crs = v::Bits64(v::Equal(a0, cr), v::Equal(a1, cr), v::Equal(a2, cr), v::Equal(a3, cr));
    std::uint64_t lfs = v::Bits64(v::Equal(a0, lf), v::Equal(a1, lf), v::Equal(a2, lf), v::Equal(a3, lf));
    std::uint64_t endBits = LineEndBits(crs, lfs, carry);
    std::uint64_t stops = ~same | eofs;
    if (stops != 0) {
      unsigned k = v::LowestBit(stops);
      ends += v::BitCount(endBits & ((std::uint64_t{1} << k) - 1));
      total = ends + v::SumLanes(counts);
      return at + k;
    }
    ends += v::BitCount(endBits);
    carry = crs >> 63;
  }
  ends += v::SumLanes(counts);
  for (; at < n; ++at) {
    unsigned char byte = a[at];
    if (byte != b[at] || byte == Eof) break;
    ends += (byte == Cr) | ((byte == Lf) & (carry == 0));
    carry = byte == Cr;
  }
  total = ends;
  return at;
}

std::size_t CountLineEnds(const unsigned char* p, std::size_t n) {
  const v::Bytes cr = v::Splat(Cr), lf = v::Splat(Lf);
  std::uint64_t count = 0, carry = 0;
  std::size_t at = 0;
  for (; n - at >= 4 * v::Width; at += 4 * v::Width) {
    v::Bytes a0 = v::Load(p + at), a1 = v::Load(p + at + 16), a2 = v::Load(p + at + 32),
             a3 = v::Load(p + at + 48);
    std::uint64_t crs = v::Bits64(v::Equal(a0, cr), v::Equal(a1, cr), v::Equal(a2, cr), v::Equal(a3, cr));
    std::uint64_t lfs = v::Bits64(v::Equal(a0, lf), v::Equal(a1, lf), v::Equal(a2, lf), v::Equal(a3, lf));
    count += v::BitCount(LineEndBits(crs, lfs, carry));
    carry = crs >> 63;
  }
  for (; at < n; ++at) {
    count += (p[at] == Cr) | ((p[at] == Lf) & (carry == 0));
    carry = p[at] == Cr;
  }
  return count;
}

std::size_t LastLineEnd(const unsigned char* p, std::size_t n) {
  const v::Bytes cr = v::Splat(Cr), lf = v::Splat(Lf);
  std::size_t at = n;
  for (; at >= v::Width; at -= v::Width) {
    v::Bytes x = v::Load(p + at - v::Width);
    std::uint32_t ends = v::Bits(v::Or(v::Equal(x, cr), v::Equal(x, lf)));
    if (ends != 0) return at - v::Width + v::HighestBit(ends);
  }
  while (at > 0)
    if (--at, p[at] == Lf || p[at] == Cr) return at;
  return n;
}

std::size_t SpaceRun(const unsigned char* p, std::size_t n) {
  const v::Bytes space = v::Splat(' ');
  return v::Run<false>(p, n, [space](v::Bytes x) { return v::Equal(x, space); });
}

std::size_t LineEndRun(const unsigned char* p, std::size_t n) {
  const v::Bytes cr = v::Splat(Cr), lf = v::Splat(Lf);
  return v::Run<false>(p, n, [cr, lf](v::Bytes x) { return v::Or(v::Equal(x, cr), v::Equal(x, lf)); });
}

std::size_t LineRun(const unsigned char* p, std::size_t n) {
  const v::Bytes cr = v::Splat(Cr), lf = v::Splat(Lf), eof = v::Splat(Eof);
  return v::Run<true>(p, n, [cr, lf, eof](v::Bytes x) {
    return v::Or(v::Or(v::Equal(x, cr), v::Equal(x, lf)), v::Equal(x, eof));
  });
}

std::size_t PassLineEnds(const unsigned char* p, std::size_t n, std::uint64_t count) {
  const v::Bytes cr = v::Splat(Cr);
  std::uint64_t carry = 0;
  std::size_t at = 0;
  bool found = false;
  // Every byte is a CR or an LF, so the LFs are the bytes that are not CRs.
  for (; n - at >= 4 * v::Width; at += 4 * v::Width) {
    v::Bytes a0 = v::Load(p + at), a1 = v::Load(p + at + 16), a2 = v::Load(p + at + 32),
             a3 = v::Load(p + at + 48);
    std::uint64_t crs = v::Bits64(v::Equal(a0, cr), v::Equal(a1, cr), v::Equal(a2, cr), v::Equal(a3, cr));
    std::uint64_t endBits = LineEndBits(crs, ~crs, carry);
    unsigned here = v::BitCount(endBits);
    if (count <= here) {
      while (--count > 0) endBits &= endBits - 1;
      at += v::LowestBit(endBits);
      found = true;
      break;
    }
    count -= here;
    carry = crs >> 63;
  }
  for (; !found; ++at) {
    bool starts = p[at] == Cr || carry == 0;
    carry = p[at] == Cr;
    if (starts && --count == 0) break;
  }
  // Past the line end that starts at `at`, its LF with it.
  return at + 1 + (p[at] == Cr && at + 1 < n && p[at + 1] == Lf);
}

}  // namespace linecheck
