// Scans over spans of bytes, for comparing two blocks in place.
#pragma once

#include <cstddef>

namespace linecheck {

// Length of the common prefix of a[0..n) and b[0..n).
std::size_t CommonPrefix(const unsigned char* a, const unsigned char* b, std::size_t n);

// Line ends in p[0..n): every CR, and every LF that does not follow a CR
// (CR LF is one line end, LF CR two). The byte before p must not be a CR.
std::size_t CountLineEnds(const unsigned char* p, std::size_t n);

// Index of the last CR or LF in p[0..n); n when there is none.
std::size_t LastLineEnd(const unsigned char* p, std::size_t n);

}  // namespace linecheck
