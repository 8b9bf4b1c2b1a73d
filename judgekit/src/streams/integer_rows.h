// ReadIntegerRows' stretches of a strict stream passed a window at a time,
// on processors that can check a window's integers at once.
#pragma once

#include <cstdint>

#include "streams/avx512_target.h"

namespace judgekit {

// Where a call of ReadIntegerRows stands: what it still reads, where it is
// in its row, and the line ends its next integers are followed by.
struct IntegerRows {
  std::uint64_t remaining;  // integers still to read
  std::uint64_t column;     // of the next integer, from 0
  std::uint64_t columns;    // in a row, at least 1
  std::int64_t minimum;
  std::int64_t maximum;
  std::int64_t* values;  // where the next value goes; null when none are kept
  // For rows of at most 64 integers: bit t set when the t-th separator
  // from the start of a row is an LF, for t below 128; and from column c
  // (below columns), for t below 64.
  std::uint64_t lineEndsLow;
  std::uint64_t lineEndsHigh;
  std::uint64_t lineEndsFrom[64];
  // For such rows, i % columns for i below 128: a window moves the column
  // on by at most 64 (32 but in one that is given back), and a division
  // costs more than the window's look-ups.
  unsigned char wrap[128];
  // Where values are not kept, a window needs none when each of its
  // tokens is in range whatever its digits: at most safeDigits of them,
  // no '-' unless minusUnsure is 0, no "0" unless zeroUnsure is 0.
  unsigned safeDigits;
  std::uint64_t minusUnsure;
  std::uint64_t zeroUnsure;
};

#if JUDGEKIT_AVX512_INSTANCES
// Passes integers of a strict stream's block from position on, each with
// the space or LF after it, whole windows of 64 bytes within filled at a
// time, while every integer of a window is as ReadInteger reads it and its
// separators as ExpectSpace and ExpectLineEnd take them: canonical, 1 to
// 16 digits, in range, one space between the integers of a row and an LF
// after its last. Moves position and rows on past what it passed; stops
// at the first window where anything else is, or the block's last 63
// bytes, or when rows.remaining is 0, leaving the rest to the readers one
// at a time. AVX-512 (integer_rows_avx512.cpp); only where
// ProcessorHasAvx512.
void PassIntegerRowsAvx512(const unsigned char* block, std::uint32_t& position, std::uint32_t filled,
                           IntegerRows& rows);
#endif

}  // namespace judgekit
