// Rows of integers checked a window of 64 bytes at once: the bytes' classes
// and the separators' order from bit masks of the window, then the values
// four at a time, each token's digits gathered into a 16-byte lane by one
// permutation, and their range by one compare. Where no value is kept, a
// quicker check goes first: each byte's class and the class of the byte
// before it give, by one table, what is wrong there, and runs of digits too
// long to be sure of the range by ANDs of the digit bytes shifted by
// permutation or alignment; only a window that check does not pass takes
// the whole one.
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

// The window before's Carried, from its bytes alone: what Carry keeps is
// decided within a window whose tokens the quick check passed (its last
// token starts past its first byte).
inline Carried CarriedOf(const unsigned char* window) {
  const __m512i bytes = Load64(window);
  const __m512i digitValues = _mm512_sub_epi8(bytes, _mm512_set1_epi8('0'));
  const std::uint64_t zero = _mm512_testn_epi8_mask(digitValues, digitValues);
  const std::uint64_t minus = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('-'));
  const std::uint64_t separator = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(' ')) |
                                  _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n'));
  const std::uint64_t starts = ((separator << 1) | 1) & ~separator;
  const std::uint64_t signs = starts & minus;
  const std::uint64_t zeroFirsts = ((starts & ~minus) | (signs << 1)) & zero;
  Carried carried;
  Carry(carried, digitValues, _mm512_movm_epi8(minus), separator, minus, signs, zeroFirsts, starts);
  return carried;
}

// The quick check's classes of a byte, by its value below 64; every byte
// from 64 up is Other.
enum : unsigned char { Other, Digit, Zero, Minus, Space, LineFeed };
// What the check finds at a byte, by its class and the class of the byte
// before: Wrong, a fault whatever follows; TokenZero, a '0' that starts a
// token (a fault when a digit follows); DigitHere; Unsure, a '-' or a "0"
// the range may leave out.
enum : unsigned char { Wrong = 1, TokenZero = 2, DigitHere = 4, Unsure = 8 };

struct ClassTable {
  alignas(64) unsigned char classes[64];
  constexpr ClassTable() : classes() {
    classes[unsigned{'\n'}] = LineFeed;
    classes[unsigned{' '}] = Space;
    classes[unsigned{'-'}] = Minus;
    classes[unsigned{'0'}] = Zero;
    for (int digit = '1'; digit <= '9'; ++digit) classes[digit] = Digit;
  }
};
constexpr ClassTable Classes;

// Byte j of a window's byte-before vector: byte 63 of the window before
// (index 63 of the first operand) for j = 0, else byte j - 1 of this one.
struct ByteBefore {
  alignas(64) unsigned char index[64];
  constexpr ByteBefore() : index() {
    index[0] = 63;
    for (int j = 1; j < 64; ++j) index[j] = static_cast<unsigned char>(64 + j - 1);
  }
};
constexpr ByteBefore Before;

// The finds by class before * 8 + class, for a range that may leave out
// a '-' (minusUnsure) and a "0" (zeroUnsure).
struct FindTable {
  alignas(64) unsigned char finds[64];
  constexpr FindTable(bool minusUnsure, bool zeroUnsure) : finds() {
    for (unsigned before = 0; before < 8; ++before) {
      for (unsigned here = 0; here < 8; ++here) {
        unsigned char find = 0;
        const bool afterSeparator = before == Space || before == LineFeed;
        if (here == Other) find = Wrong;
        if ((here == Space || here == LineFeed) && (afterSeparator || before == Minus)) find = Wrong;
        if (here == Minus) {
          if (before == Digit || before == Zero || before == Minus) find = Wrong;
          if (afterSeparator && minusUnsure) find = Unsure;
        }
        if (here == Digit || here == Zero) find |= DigitHere;
        if (here == Zero) {
          if (before == Minus) find |= Wrong;
          if (afterSeparator) find |= TokenZero | (zeroUnsure ? Unsure : 0);
        }
        finds[before * 8 + here] = find;
      }
    }
  }
};
constexpr FindTable FindTables[2][2] = {{{false, false}, {false, true}}, {{true, false}, {true, true}}};

// A window the quick check did not pass, by PassWindow. Returns false,
// the state as it was, where the window is not passed. Apart from the
// quick loop, so that the loop keeps its own state in registers.
[[gnu::noinline]] bool PassWindowApart(const unsigned char* window, std::uint32_t at, const IntegerRows& rows,
                                       PassState& state) {
  const PassState kept = state;
  if (PassWindow(window, at, rows, state) != 0) {
    state = kept;
    return false;
  }
  return true;
}

// Every window by PassWindow, four between looks at their checks; where
// one fails, the four again one at a time, up to the one that fails.
// Returns where it stopped: at until, or before the window it did not pass.
std::uint32_t PassWhole(const unsigned char* block, std::uint32_t at, std::uint32_t until,
                        const IntegerRows& rows, PassState& state) {
  constexpr std::uint32_t Batch = 4 * 64;
  while (state.remaining != 0 && until - at >= Batch) {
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
  while (state.remaining != 0 && until - at >= 64) {
    PassState before = state;
    if (PassWindow(block + at, at, rows, state) != 0) {
      state = before;
      break;
    }
    at += 64;
  }
  return at;
}

// Where the quick loop ended: at a window it did not pass, or the block's
// last 63 bytes; or at a window where most windows need PassWindow, whose
// loop is then quicker alone.
enum class QuickEnd { Stopped, Crowded };

// Byte j of a window seen S bytes back: byte 64 - S + j of the window
// before (the first operand) for j below S, else byte j - S of this one.
template <unsigned S>
struct BytesBack {
  alignas(64) unsigned char index[64];
  constexpr BytesBack() : index() {
    for (unsigned j = 0; j < 64; ++j) index[j] = static_cast<unsigned char>(j < S ? 64 - S + j : 64 + j - S);
  }
};
template <unsigned S>
constexpr BytesBack<S> Behind{};

// The quick check of a window, and what the next window's takes of it.
// TooLong digits, safeDigits + 1, are a run too long to be sure of the
// range. Runs are found by byte: runs[k] has DigitHere at the
// places that end a run of 2 << k digits, and a run of TooLong is two runs
// of 1 << Level that overlap.
template <unsigned TooLong>
struct QuickLook {
  static constexpr unsigned Level = TooLong >= 16 ? 4 : TooLong >= 8 ? 3 : TooLong >= 4 ? 2 : 1;
  static constexpr unsigned Overlap = TooLong - (1u << Level);
  __m512i classes, finds;
  __m512i runs[Level];
  std::uint64_t separator, lineEnd;
  std::uint64_t off;  // nonzero where the window holds what the check does not pass

  // Before the cursor, as it were, a separator.
  QuickLook() : classes(_mm512_set1_epi8(Space)), finds(_mm512_setzero_si512()) {
    for (unsigned k = 0; k < Level; ++k) runs[k] = _mm512_setzero_si512();
  }

  [[gnu::always_inline]] void Look(const unsigned char* window, __m512i classTable, __m512i findTable,
                                   __m512i byteBefore, __m512i spaceClass, __m512i lineFeedClass) {
    const __m512i bytes = Load64(window);
    const __m512i here =
        _mm512_maskz_permutexvar_epi8(_mm512_cmplt_epu8_mask(bytes, _mm512_set1_epi8(64)), bytes, classTable);
    const __m512i pairs =
        _mm512_or_si512(_mm512_slli_epi16(_mm512_permutex2var_epi8(classes, byteBefore, here), 3), here);
    const __m512i findsHere = _mm512_permutexvar_epi8(pairs, findTable);
    const __m512i findsBefore = _mm512_permutex2var_epi8(finds, byteBefore, findsHere);
    __m512i runsHere[Level];
    runsHere[0] = _mm512_and_si512(findsHere, findsBefore);
    if constexpr (Level >= 2)
      runsHere[1] = _mm512_and_si512(runsHere[0],
                                     _mm512_permutex2var_epi8(runs[0], Load64(Behind<2>.index), runsHere[0]));
    // Four and eight bytes back by an alignment of dwords and qwords, a
    // cheaper instruction than a permutation of bytes.
    if constexpr (Level >= 3)
      runsHere[2] = _mm512_and_si512(runsHere[1], _mm512_alignr_epi32(runsHere[1], runs[1], 15));
    if constexpr (Level >= 4)
      runsHere[3] = _mm512_and_si512(runsHere[2], _mm512_alignr_epi64(runsHere[2], runs[2], 7));
    __m512i tooLong = runsHere[Level - 1];
    if constexpr (Overlap != 0)
      tooLong = _mm512_and_si512(
          tooLong, _mm512_permutex2var_epi8(runs[Level - 1], Load64(Behind<Overlap>.index), tooLong));
    // Wrong or Unsure here, or a digit here after a TokenZero, or at the
    // end of a run too long.
    const __m512i judged = _mm512_ternarylogic_epi32(findsHere, _mm512_add_epi8(findsBefore, findsBefore),
                                                     _mm512_set1_epi8(Wrong | Unsure), 0xE0);
    off = _mm512_test_epi8_mask(_mm512_ternarylogic_epi32(judged, tooLong, _mm512_set1_epi8(DigitHere), 0xF8),
                                _mm512_set1_epi8(Wrong | Unsure | DigitHere));
    separator = _mm512_cmpge_epu8_mask(here, spaceClass);
    lineEnd = _mm512_cmpeq_epi8_mask(here, lineFeedClass);
    classes = here;
    finds = findsHere;
    for (unsigned k = 0; k < Level; ++k) runs[k] = runsHere[k];
  }
};

// The place past the last separator of a window that has one.
inline std::uint32_t PastLastSeparator(const unsigned char* block, std::uint32_t at) {
  const __m512i bytes = Load64(block + at);
  const std::uint64_t separator = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(' ')) |
                                  _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n'));
  return at + 64 - static_cast<std::uint32_t>(__builtin_clzll(separator));
}

// The windows of a call that keeps no value, with rows of at most 64
// integers, in order from at: each by the quick check, and by PassWindow
// where that check finds anything, a window of more separators than the
// call reads among them, and then the window after it, which a token it
// leaves unjudged may reach into. After PassWhole (resumed), the first
// window is PassWindow's as well: a token from the window before may reach
// into it, and what the next window's check takes of it (its last bytes,
// the runs that end there) the first window's bytes give alone.
template <unsigned TooLong>
QuickEnd PassQuickly(const unsigned char* block, std::uint32_t& at, std::uint32_t filled,
                     const IntegerRows& rows, PassState& state, bool resumed) {
  if (filled - at < 64) return QuickEnd::Stopped;
  const __m512i classTable = Load64(Classes.classes);
  const __m512i findTable = Load64(FindTables[rows.minusUnsure != 0][rows.zeroUnsure != 0].finds);
  const __m512i byteBefore = Load64(Before.index);
  // Opaque copies, which the compiler then keeps in registers rather than
  // making them again for every window.
  __m512i spaceClass = _mm512_set1_epi8(Space), lineFeedClass = _mm512_set1_epi8(LineFeed);
  asm("" : "+v"(spaceClass), "+v"(lineFeedClass));
  QuickLook<TooLong> look;
  // (column narrower than remaining, so that the two are not packed into
  // one vector register between their uses.)
  std::uint64_t remaining = state.remaining;
  std::uint32_t column = static_cast<std::uint32_t>(state.column);
  // Nonzero for the window after one PassWindow took for what it holds.
  std::uint64_t wholeNext = resumed;
  // Whether the last window was passed by the quick check alone: then
  // state.carried and state.passedTo are not yet its.
  bool quickLast = false;
  // Windows PassWindow took since crowdStart.
  std::uint32_t crowd = 0, crowdStart = at;
  QuickEnd end = QuickEnd::Stopped;
  // The quick check passes no window without a separator, and PassWindow
  // none of more separators than the call reads: the loop stops at the
  // window past the call's last integer, or before.
  std::uint32_t here = at;
  for (const std::uint32_t last = filled - 64; here <= last; here += 64) {
    const unsigned char* window = block + here;
    _mm_prefetch(reinterpret_cast<const char*>(window + 1024), _MM_HINT_T0);
    look.Look(window, classTable, findTable, byteBefore, spaceClass, lineFeedClass);
    const std::uint64_t count = static_cast<std::uint64_t>(__builtin_popcountll(look.separator));
    std::uint64_t off = look.off;
    off |= _pext_u64(look.lineEnd, look.separator) ^
           _bzhi_u64(rows.lineEndsFrom[column], static_cast<unsigned>(count));
    off |= count > remaining;
    if (__builtin_expect((off | wholeNext) == 0, 1)) {
      remaining -= count;
      column = rows.wrap[column + count];
      quickLast = true;
      continue;
    }
    state.remaining = remaining;
    state.column = column;
    if (quickLast) {
      state.carried = CarriedOf(window - 64);
      state.passedTo = PastLastSeparator(block, here - 64);
      quickLast = false;
    }
    if (remaining == 0) break;
    // A quarter of 64 windows or more.
    if (++crowd == 16) {
      if (here - crowdStart < 64 * 64) {
        end = QuickEnd::Crowded;
        break;
      }
      crowd = 0;
      crowdStart = here;
    }
    if (!PassWindowApart(window, here, rows, state)) break;
    remaining = state.remaining;
    column = static_cast<std::uint32_t>(state.column);
    wholeNext = off != 0;
  }
  at = here;
  state.remaining = remaining;
  state.column = column;
  if (quickLast) {
    state.carried = CarriedOf(block + here - 64);
    state.passedTo = PastLastSeparator(block, here - 64);
  }
  return end;
}

// The quick loop from at, and where windows crowd it, PassWhole for the
// next 1024 windows before the quick loop again.
template <unsigned TooLong>
void PassMixed(const unsigned char* block, std::uint32_t at, std::uint32_t filled, const IntegerRows& rows,
               PassState& state) {
  constexpr std::uint32_t Stretch = 1024 * 64;
  bool resumed = false;
  while (PassQuickly<TooLong>(block, at, filled, rows, state, resumed) == QuickEnd::Crowded) {
    const std::uint32_t until = filled - at >= Stretch ? at + Stretch : at + (filled - at) / 64 * 64;
    at = PassWhole(block, at, until, rows, state);
    if (at != until || state.remaining == 0) return;
    resumed = true;
  }
}

// PassMixed for tooLong from 2 to 17.
template <unsigned TooLong = 2>
void PassMixedFor(unsigned tooLong, const unsigned char* block, std::uint32_t at, std::uint32_t filled,
                  const IntegerRows& rows, PassState& state) {
  if constexpr (TooLong < 17) {
    if (tooLong != TooLong) return PassMixedFor<TooLong + 1>(tooLong, block, at, filled, rows, state);
  }
  PassMixed<TooLong>(block, at, filled, rows, state);
}

}  // namespace
}  // namespace integer_rows

void PassIntegerRowsAvx512(const unsigned char* block, std::uint32_t& position, std::uint32_t filled,
                           IntegerRows& rows) {
  using namespace integer_rows;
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
  // The quick check, where it can pass anything: no value kept, rows of at
  // most 64, some digits in range whatever they are.
  if (rows.values == nullptr && rows.columns <= 64 && rows.safeDigits > 0) {
    PassMixedFor(rows.safeDigits + 1, block, position, filled, rows, state);
  } else {
    PassWhole(block, position, filled, rows, state);
  }
  position = state.passedTo;
  rows.remaining = state.remaining;
  rows.column = state.column;
  rows.values = state.values;
}

}  // namespace judgekit

JUDGEKIT_END_AVX512

#endif
