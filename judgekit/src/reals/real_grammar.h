// The one grammar of a real number's text, and its value: ParseReal feeds it
// a whole text, InStream::ReadReal each block's part of a token as it streams
// past, so a token of any length is read without a copy and both give the
// same bits. Inline: a token is often a few bytes, read in one call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "judgekit/real80.h"
#include "reals/ten_powers.h"
#include "streams/byte_vectors.h"

namespace judgekit {

// A decimal digit, as the readers of reals take them.
inline bool IsDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

// Lengths of the runs of digits and of zero digits at p[0..n).
inline std::size_t DigitRun(const unsigned char* p, std::size_t n) {
  const vectors::Bytes zero = vectors::Splat('0');
  return vectors::Run<false>(
      p, n, [zero](vectors::Bytes x) { return vectors::AtMost(vectors::Subtract(x, zero), 9); });
}

inline std::size_t ZeroRun(const unsigned char* p, std::size_t n) {
  const vectors::Bytes zero = vectors::Splat('0');
  return vectors::Run<false>(p, n, [zero](vectors::Bytes x) { return vectors::Equal(x, zero); });
}

// The text so far. Syntax: blanks (byte 32), one sign, digits with one
// optional full stop, then optionally E or e, a sign and digits. Every digit
// is accumulated, integer and fraction digits alike, except that the digits
// after the accumulator has become infinite (or while it is zero and they
// are zeros) change nothing and are only counted.
struct RealText {
  enum State : std::uint8_t { Begin, Signed, Mantissa, Mark, MarkSigned, Exponent, Bad } state = Begin;
  bool negative = false, inFraction = false, exponentNegative = false;
  // The accumulator stays as it is from here on: infinite, or zero before
  // a zero digit.
  bool infinite = false, zero = true;
  std::int64_t fractionDigits = 0, exponent = 0;
  std::uint32_t accumulated = 0;  // digits taken into the accumulator
  Real80 acc = Real80FromInteger(0);

  // Consumes p[0..n), which holds no zero byte. Returns n, or the index of
  // the byte that made the text Bad (0 when it already was).
  [[gnu::always_inline]] std::size_t Take(const unsigned char* p, std::size_t n) {
    const Real80 ten = TenPowers1[1];
    std::size_t at = 0;
    while (at < n) {
      unsigned char byte = p[at];
      switch (state) {
        case Begin:
          if (byte == ' ') {
            ++at;
            continue;
          }
          state = Signed;
          if (byte == '-' || byte == '+') {
            negative = byte == '-';
            ++at;
            continue;
          }
          [[fallthrough]];
        case Signed: state = Mantissa; [[fallthrough]];
        case Mantissa:
          if (IsDigit(byte)) {
            std::size_t first = at;
            if (infinite) {
              at += DigitRun(p + at, n - at);
            } else if (zero && byte == '0') {
              at += ZeroRun(p + at, n - at);
            } else {
              // Fewer digits are below 10^4900, far from the largest Real80
              // (about 1.19e4932), so the accumulator is only looked at past
              // them, after each digit.
              // A local accumulator stays in a register through the loop.
              Real80 value = acc;
              do {
                value = Add(Multiply(value, ten), DigitValues[p[at++] - '0']);
              } while (at < n && IsDigit(p[at]) && accumulated + (at - first) < 4900);
              acc = value;
              accumulated += static_cast<std::uint32_t>(at - first);
              zero = false;
              if (accumulated >= 4900) infinite = BitsOf(acc).biasedExponent == 0x7FFF;
            }
            if (inFraction) fractionDigits += static_cast<std::int64_t>(at - first);
          } else if (byte == '.' && !inFraction) {
            inFraction = true;
            ++at;
          } else if (byte == 'E' || byte == 'e') {
            state = Mark;
            ++at;
          } else {
            state = Bad;
            return at;
          }
          continue;
        case Mark:
          if (byte == '-' || byte == '+') {
            exponentNegative = byte == '-';
            state = MarkSigned;
            ++at;
            continue;
          }
          [[fallthrough]];
        case MarkSigned:
          if (!IsDigit(byte)) {
            state = Bad;
            return at;
          }
          state = Exponent;
          [[fallthrough]];
        case Exponent:
          if (!IsDigit(byte)) {
            state = Bad;
            return at;
          }
          // Saturated far beyond the scaling limits so it cannot wrap.
          if (exponent < (std::int64_t{1} << 40)) exponent = exponent * 10 + (byte - '0');
          ++at;
          continue;
        case Bad: return at;
      }
    }
    return n;
  }

  // The digits at p[0..n) that change nothing but the count of fraction
  // digits (every digit once the accumulator is infinite, zeros while it is
  // zero), passed by one scan; returns how many. A long token is nearly all
  // such digits, and its stop bytes need not be looked for among them.
  std::size_t PassInertDigits(const unsigned char* p, std::size_t n) {
    if (state != Mantissa || (!infinite && !zero)) return 0;
    std::size_t run = infinite ? DigitRun(p, n) : ZeroRun(p, n);
    if (inFraction) fractionDigits += static_cast<std::int64_t>(run);
    return run;
  }

  // A whole number: digits or a full stop, and a whole exponent if any.
  bool Valid() const { return state == Mantissa || state == Exponent; }

  // The value of a Valid text: the accumulator scaled (clamped to the
  // limits), then signed.
  Real80 Value() const {
    std::int64_t scale = (exponentNegative ? -exponent : exponent) - fractionDigits;
    if (scale > ScaleLimit) scale = ScaleLimit;
    if (scale < -ScaleLimit) scale = -ScaleLimit;
    Real80 value = ScaleByPowerOfTen(acc, static_cast<std::int32_t>(scale));
    return negative ? Negate(value) : value;
  }
};

}  // namespace judgekit
