// Written as plain loops that the optimiser turns into vector code; they
// run over every byte of two identical files, so they set linecheck's speed.
#include "line_scan.h"

#include <cstring>

namespace linecheck {

std::size_t CommonPrefix(const unsigned char* a, const unsigned char* b, std::size_t n) {
  constexpr std::size_t Piece = 512;  // memcmp only says whether, not where
  std::size_t at = 0;
  while (at < n) {
    std::size_t piece = n - at < Piece ? n - at : Piece;
    if (std::memcmp(a + at, b + at, piece) != 0) {
      while (a[at] == b[at]) ++at;
      return at;
    }
    at += piece;
  }
  return n;
}

namespace {

// Vectors of the compilers' generic vector extension: SSE2 on x86-64, NEON on
// ARM, without naming either.
using Bytes = unsigned char __attribute__((vector_size(16)));
constexpr std::size_t Width = sizeof(Bytes);

Bytes Load(const unsigned char* p) {
  Bytes v;
  std::memcpy(&v, p, Width);
  return v;
}

Bytes Splat(unsigned char byte) {
  Bytes v;
  for (std::size_t i = 0; i < Width; ++i) v[i] = byte;
  return v;
}

}  // namespace

std::size_t CountLineEnds(const unsigned char* p, std::size_t n) {
  if (n == 0) return 0;
  std::size_t count = p[0] == 10 || p[0] == 13;
  std::size_t i = 1;
  const Bytes cr = Splat(13), lf = Splat(10);
  while (n - i >= Width) {
    // Per-lane counts in bytes, emptied before they can wrap.
    Bytes lanes = {};
    std::size_t rounds = (n - i) / Width;
    if (rounds > 255) rounds = 255;
    for (std::size_t r = 0; r < rounds; ++r, i += Width) {
      Bytes here = Load(p + i), before = Load(p + i - 1);
      Bytes ends = reinterpret_cast<Bytes>(here == cr) |
                   (reinterpret_cast<Bytes>(here == lf) & ~reinterpret_cast<Bytes>(before == cr));
      lanes -= ends;  // a lane of all ones adds one
    }
    for (std::size_t lane = 0; lane < Width; ++lane) count += lanes[lane];
  }
  for (; i < n; ++i) count += static_cast<unsigned>((p[i] == 13) | ((p[i] == 10) & (p[i - 1] != 13)));
  return count;
}

std::size_t LastLineEnd(const unsigned char* p, std::size_t n) {
  for (std::size_t i = n; i > 0; --i)
    if (p[i - 1] == 10 || p[i - 1] == 13) return i - 1;
  return n;
}

}  // namespace linecheck
