// ReadIntegerRows: a table of integers read as the readers one at a time
// read it, in whole windows at once where the stream is strict and the
// processor can, and one at a time around whatever those windows cannot
// take, so that every fault and its message is the one-at-a-time readers'.
#include "streams/integer_rows.h"
#include "judgekit/in_stream.h"
#include "platform/platform.h"
#include "streams/integers_ahead.h"
#include "streams/stream_internals.h"

namespace judgekit {

// Named, around an unnamed one: the single-header form puts every source
// in one unit, and the names stay internal to this file.
namespace integer_rows_reading {
namespace {

#if JUDGEKIT_AVX512_INSTANCES
const bool HasAvx512 = platform::ProcessorHasAvx512();

// The bytes a window pass examines at once.
constexpr std::uint64_t WindowBytes = 64;
#endif

// What the window pass derives from rows.columns, minimum and maximum.
void PrepareIntegerRows(IntegerRows& rows) {
  // Every positive integer of up to safeDigits digits is in range (none
  // when "1" is not), and every negative one too unless minusUnsure says
  // otherwise.
  std::int64_t largest = 9999999999999999;  // 16 digits
  rows.safeDigits = 16;
  while (rows.safeDigits > 0 && (largest > rows.maximum || rows.minimum > 1)) {
    --rows.safeDigits;
    largest /= 10;
  }
  rows.minusUnsure =
      rows.safeDigits > 0 && rows.minimum <= -largest && rows.maximum >= -1 ? 0 : ~std::uint64_t{0};
  rows.zeroUnsure = rows.minimum <= 0 && rows.maximum >= 0 ? 0 : ~std::uint64_t{0};
  rows.lineEndsLow = rows.lineEndsHigh = 0;
  if (rows.columns > 64) return;
  for (std::uint64_t t = rows.columns - 1; t < 128; t += rows.columns) {
    if (t < 64) rows.lineEndsLow |= std::uint64_t{1} << t;
    else rows.lineEndsHigh |= std::uint64_t{1} << (t - 64);
  }
  for (unsigned i = 0; i < sizeof rows.wrap; ++i) rows.wrap[i] = static_cast<unsigned char>(i % rows.columns);
  for (unsigned column = 0; column < rows.columns; ++column)
    rows.lineEndsFrom[column] =
        column == 0 ? rows.lineEndsLow : (rows.lineEndsLow >> column) | (rows.lineEndsHigh << (64 - column));
}

}  // namespace
}  // namespace integer_rows_reading

void InStream::ReadIntegerRows(std::uint64_t rowCount, std::uint64_t columns, std::int64_t minimum,
                               std::int64_t maximum, std::int64_t* values) {
  if (columns == 0) {
    // Rows of nothing: their line ends alone, as the loop would expect them.
    for (std::uint64_t row = 0; row < rowCount; ++row) ExpectLineEnd();
    return;
  }
  IntegerRows rows;
  // More than a file can hold, when the product does not fit.
  if (__builtin_mul_overflow(rowCount, columns, &rows.remaining)) rows.remaining = ~std::uint64_t{0};
  rows.column = 0;
  rows.columns = columns;
  rows.minimum = minimum;
  rows.maximum = maximum;
  rows.values = values;
  integer_rows_reading::PrepareIntegerRows(rows);
#if JUDGEKIT_AVX512_INSTANCES
  const bool byWindows = strict && integer_rows_reading::HasAvx512 && ParsingAheadAllowed;
#endif
  while (rows.remaining != 0) {
    // One at a time up to here: past the window a window pass stopped at.
    std::uint64_t until = ~std::uint64_t{0};
#if JUDGEKIT_AVX512_INSTANCES
    if (byWindows) {
      if (position == filled) Refill();
      const std::uint32_t from = position;
      const std::uint64_t remainingBefore = rows.remaining, columnBefore = rows.column;
      PassIntegerRowsAvx512(buffer, position, filled, rows);
      // What was passed is whole rows' integers and separators: an LF ends
      // each row it finishes, and passing the block need not count them.
      StreamAccess::CountLinesAhead(*this, from, position,
                                    (columnBefore + remainingBefore - rows.remaining) / columns);
      if (rows.remaining == 0) break;
      until = Offset() + integer_rows_reading::WindowBytes;
    }
#endif
    do {
      std::int64_t value = ReadInteger(minimum, maximum);
      if (rows.values) *rows.values++ = value;
      --rows.remaining;
      if (++rows.column == columns) {
        rows.column = 0;
        ExpectLineEnd();
      } else {
        ExpectSpace();
      }
    } while (rows.remaining != 0 && Offset() < until);
  }
}

}  // namespace judgekit
