// Rows of integers checked a window of 64 bytes at once: the bytes' classes
// and the separators' order from bit masks of the window, then the values
// four at a time, each token's digits gathered into a 16-byte lane by one
// permutation, and their range by one compare.
#include "streams/integer_rows.h"

#if JUDGEKIT_AVX512_INSTANCES

// gcc 12's own intrinsics start some results from an undefined vector and
// then warn of it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>

#include <cstdint>

JUDGEKIT_BEGIN_AVX512

#include "streams/decimal_lanes_avx512.h"

namespace judgekit {

// Named, around an unnamed one: the single-header form puts every source
// in one unit, and the names stay internal to this file.
namespace integer_rows {
namespace {

using decimal_lanes::Load64;
using decimal_lanes::Places;

// Bit t set when the t-th separator from the cursor must be an LF, for the
// 32 separators a window holds at most.
inline std::uint64_t LineEndsAhead(const IntegerRows& rows, std::uint64_t column) {
  if (rows.columns <= 64) {
    unsigned shift = static_cast<unsigned>(column) & 63;
    std::uint64_t high = shift == 0 ? 0 : rows.lineEndsHigh << (64 - shift);
    return ((rows.lineEndsLow >> shift) | high) & 0xFFFFFFFFu;
  }
  std::uint64_t until = rows.columns - 1 - column;
  return until < 32 ? std::uint64_t{1} << until : 0;
}

// What a window leaves to the next: its bytes, and its last byte's classes.
// A token that reaches across the windows' boundary is the later window's,
// and its bytes are gathered from both.
struct Carried {
  __m512i digitValues;           // each byte less '0'
  __m512i minus;                 // 0xFF for '-'
  std::uint64_t separatorLast;   // 1 when the last byte is a space or an LF
  std::uint64_t minusLast;       // ... a '-'
  std::uint64_t signLast;        // ... a '-' that starts a token
  std::uint64_t zeroFirstLast;   // ... a '0' that is a token's first digit
  std::uint64_t lastStart;       // the place of its last token's start, 0 if none
  std::uint64_t negativeAcross;  // 1 when a token reaches past its end and has a '-'
};

// Where a pass stands between windows.
struct PassState {
  std::uint64_t remaining;
  std::uint64_t column;
  std::int64_t* values;
  std::uint32_t passedTo;  // past the last separator passed
  Carried carried;
};

// The state past a window of count separators, stored values of them.
[[gnu::always_inline]] inline void Advance(const IntegerRows& rows, PassState& state, std::uint32_t at,
                                           std::uint64_t separator, std::uint64_t count,
                                           std::uint64_t stored) {
  state.remaining -= stored;
  std::uint64_t column = state.column + count;
  state.column = rows.columns <= 64       ? rows.wrap[column & 127]
                 : column >= rows.columns ? column - rows.columns
                                          : column;
  if (state.values) state.values += stored;
  if (separator != 0) state.passedTo = at + 64 - static_cast<std::uint32_t>(__builtin_clzll(separator));
}

[[gnu::always_inline]] inline void Carry(Carried& carried, __m512i digitValues, __m512i minusHere,
                                         std::uint64_t separator, std::uint64_t minus, std::uint64_t signs,
                                         std::uint64_t zeroFirsts, std::uint64_t starts) {
  carried.digitValues = digitValues;
  carried.minus = minusHere;
  carried.separatorLast = separator >> 63;
  carried.minusLast = minus >> 63;
  carried.signLast = signs >> 63;
  carried.zeroFirstLast = zeroFirsts >> 63;
  carried.lastStart = starts == 0 ? 0 : 63 - static_cast<std::uint64_t>(__builtin_clzll(starts));
  carried.negativeAcross = (signs >> carried.lastStart) & ((~separator) >> 63);
}

// The tokens of the window whose separator (a space or an LF) is in the
// window, with those separators, checked and their values stored;
// the state moved past them. Returns nonzero when any of them is not as
// the readers one at a time would pass it, or the call reads fewer than
// the window holds: the state is then the caller's to put back. No branch
// waits on the checks, so that windows overlap; a window given back stores
// no value past those the call reads.
[[gnu::always_inline]] inline std::uint64_t PassWindow(const unsigned char* window, std::uint32_t at,
                                                       const IntegerRows& rows, PassState& state) {
  Carried& carried = state.carried;
  const __m512i bytes = Load64(window);
  const __m512i digitValues = _mm512_sub_epi8(bytes, _mm512_set1_epi8('0'));
  const std::uint64_t digit = _mm512_cmple_epu8_mask(digitValues, _mm512_set1_epi8(9));
  const std::uint64_t zero = _mm512_testn_epi8_mask(digitValues, digitValues);
  const std::uint64_t minus = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('-'));
  const std::uint64_t lineEnd = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n'));
  const std::uint64_t separator = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(' ')) | lineEnd;

  // Tokens start after a separator (the cursor counts as after one); each
  // must be '-' perhaps, then digits, no leading '0' but in "0" itself, no
  // "-0". Each fault is seen at the byte that shows it, so that the bytes
  // of a token across the windows' boundary are judged by the window that
  // holds them.
  const std::uint64_t afterSeparator = (separator << 1) | carried.separatorLast;
  const std::uint64_t starts = afterSeparator & ~separator;
  const std::uint64_t signs = starts & minus;
  const std::uint64_t afterSign = (signs << 1) | carried.signLast;
  const std::uint64_t zeroFirsts = ((starts & ~minus) | afterSign) & zero;
  std::uint64_t spoilt = ~(digit | minus | separator) | (separator & afterSeparator) | (minus & ~starts) |
                         (((minus << 1) | carried.minusLast) & ~digit) | (afterSign & zero) |
                         (((zeroFirsts << 1) | carried.zeroFirstLast) & digit);
  // One space between a row's integers, an LF after its last.
  const std::uint64_t count = static_cast<std::uint64_t>(__builtin_popcountll(separator));
  const std::uint64_t countBits = _bzhi_u64(~std::uint64_t{0}, static_cast<unsigned>(count));
  spoilt |= _pext_u64(lineEnd, separator) ^ (LineEndsAhead(rows, state.column) & countBits);
  const bool fits = count <= state.remaining;
  spoilt |= !fits;

  // Per token, in order, a byte each: its first and last byte's places
  // (in the two windows, this one from 64), a sign (0xFF for '-'), its
  // digits' count. A token from the last window comes first.
  const __m512i places = Load64(Places);
  const __m512i placesHere = _mm512_add_epi8(places, _mm512_set1_epi8(64));
  const __mmask64 across = carried.separatorLast ^ 1;
  const __m512i first =
      _mm512_mask_set1_epi8(_mm512_maskz_expand_epi8(~across, _mm512_maskz_compress_epi8(starts, placesHere)),
                            across, static_cast<char>(carried.lastStart));
  const __m512i last = _mm512_maskz_compress_epi8(separator, _mm512_add_epi8(places, _mm512_set1_epi8(63)));
  const __m512i minusHere = _mm512_movm_epi8(minus);
  const __m512i negative = _mm512_permutex2var_epi8(carried.minus, first, minusHere);
  const __m512i firstDigit = _mm512_sub_epi8(first, negative);
  const __m512i digits = _mm512_sub_epi8(_mm512_add_epi8(last, _mm512_set1_epi8(1)), firstDigit);
  spoilt |= _mm512_cmpgt_epu8_mask(digits, _mm512_set1_epi8(16)) & countBits;
  // Where no value is kept, a window of tokens that are in range whatever
  // their digits needs none either; a token from the last window may have
  // its '-', or be a "0", there.
  const std::uint64_t unsure =
      (_mm512_cmpgt_epu8_mask(digits, _mm512_set1_epi8(static_cast<char>(rows.safeDigits))) & countBits) |
      ((minus | carried.negativeAcross) & rows.minusUnsure) |
      (((starts & zeroFirsts) | carried.zeroFirstLast) & rows.zeroUnsure);
  const std::uint64_t stored = fits ? count : 0;
  if (state.values == nullptr && unsure == 0) {
    Advance(rows, state, at, separator, count, stored);
    Carry(carried, digitValues, minusHere, separator, minus, signs, zeroFirsts, starts);
    return spoilt;
  }

  // Values, four tokens at once, and their range by a compare of the four.
  // Two groups whatever the count, so that the usual window, of four to
  // eight integers, takes no branch that the count decides.
  const __m256i minimum = _mm256_set1_epi64x(rows.minimum), maximum = _mm256_set1_epi64x(rows.maximum);
  for (std::uint32_t group = 0; group < 8 || group < count; group += 4) {
    __m256i four =
        decimal_lanes::FourValues(group, last, firstDigit, negative, carried.digitValues, digitValues);
    __mmask8 inGroup =
        static_cast<__mmask8>(_bzhi_u32(15, group < count ? static_cast<unsigned>(count - group) : 0));
    __mmask8 inRange =
        _mm256_mask_cmpge_epi64_mask(inGroup, four, minimum) & _mm256_cmple_epi64_mask(four, maximum);
    spoilt |= inRange ^ inGroup;
    if (state.values) {
      __mmask8 toStore =
          static_cast<__mmask8>(_bzhi_u32(15, group < stored ? static_cast<unsigned>(stored - group) : 0));
      _mm256_mask_storeu_epi64(state.values + group, toStore, four);
    }
  }

  Advance(rows, state, at, separator, count, stored);
  Carry(carried, digitValues, minusHere, separator, minus, signs, zeroFirsts, starts);
  return spoilt;
}

}  // namespace
}  // namespace integer_rows

void PassIntegerRowsAvx512(const unsigned char* block, std::uint32_t& position, std::uint32_t filled,
                           IntegerRows& rows) {
  using integer_rows::PassState;
  using integer_rows::PassWindow;
  // Windows at every 64 bytes from the cursor, so that the next one's load
  // waits on nothing of this one; the cursor's token starts after a
  // separator, as it were, and no token reaches into the first window.
  // (A copy of the counts in registers: the values stored could alias
  // rows' fields, which would then be loaded again after every store.)
  PassState state{rows.remaining,
                  rows.column,
                  rows.values,
                  position,
                  {_mm512_setzero_si512(), _mm512_setzero_si512(), 1, 0, 0, 0, 0, 0}};
  std::uint32_t at = position;
  // Four windows between looks at their checks; where one fails, the four
  // again one at a time, up to the one that fails.
  constexpr std::uint32_t Batch = 4 * 64;
  while (state.remaining != 0 && filled - at >= Batch) {
    PassState before = state;
    // A kilobyte ahead: over a buffer that memory fills, the loads wait
    // less (a third less time on 64 MiB; no change from the cache).
    for (std::uint32_t line = 0; line < Batch; line += 64)
      _mm_prefetch(reinterpret_cast<const char*>(block + at + 1024 + line), _MM_HINT_T0);
    std::uint64_t spoilt = 0;
    for (std::uint32_t window = 0; window < Batch; window += 64)
      spoilt |= PassWindow(block + at + window, at + window, rows, state);
    if (spoilt != 0) {
      state = before;
      break;
    }
    at += Batch;
  }
  while (state.remaining != 0 && filled - at >= 64) {
    PassState before = state;
    if (PassWindow(block + at, at, rows, state) != 0) {
      state = before;
      break;
    }
    at += 64;
  }
  position = state.passedTo;
  rows.remaining = state.remaining;
  rows.column = state.column;
  rows.values = state.values;
}

}  // namespace judgekit

JUDGEKIT_END_AVX512

#endif
