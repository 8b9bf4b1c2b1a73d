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

std::size_t CountLineEnds(const unsigned char* p, std::size_t n) {
  if (n == 0) return 0;
  std::size_t count = p[0] == 10 || p[0] == 13;
  for (std::size_t i = 1; i < n; ++i)
    count += static_cast<unsigned>((p[i] == 13) | ((p[i] == 10) & (p[i - 1] != 13)));
  return count;
}

std::size_t LastLineEnd(const unsigned char* p, std::size_t n) {
  for (std::size_t i = n; i > 0; --i)
    if (p[i - 1] == 10 || p[i - 1] == 13) return i - 1;
  return n;
}

}  // namespace linecheck
