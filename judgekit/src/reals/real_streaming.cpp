// InStream::ReadReal: a real number parsed as its token streams past, so a
// token of any length costs no memory. It gives the bits ParseReal gives for
// the whole token: the same steps in the same order, where the digits after
// the accumulator has become infinite (or while it is zero and they are
// zeros) change nothing and are only counted. The token is held, or read
// back from a sized file, only when a comment must quote it.
#include <string>

#include "streams/byte_vectors.h"
#include "judgekit/in_stream.h"
#include "judgekit/real_reading.h"
#include "streams/stream_internals.h"
#include "reals/ten_powers.h"

namespace judgekit {

namespace {

namespace v = vectors;

// Longer tokens of a sized file are read back from it for a comment rather
// than kept as they pass.
constexpr std::size_t KeptTokenLimit = 1 << 16;

std::size_t DigitRun(const unsigned char* p, std::size_t n) {
  const v::Bytes zero = v::Splat('0');
  return v::Run<false>(p, n, [zero](v::Bytes x) { return v::AtMost(v::Subtract(x, zero), 9); });
}

std::size_t ZeroRun(const unsigned char* p, std::size_t n) {
  const v::Bytes zero = v::Splat('0');
  return v::Run<false>(p, n, [zero](v::Bytes x) { return v::Equal(x, zero); });
}

// The number's text so far: ParseReal's steps, one byte at a time.
struct RealText {
  enum State : std::uint8_t { Begin, Signed, Mantissa, Mark, MarkSigned, Exponent, Bad } state = Begin;
  bool negative = false, inFraction = false, exponentNegative = false;
  // The accumulator stays as it is from here on: infinite, or zero before
  // a zero digit.
  bool infinite = false, zero = true;
  std::int64_t fractionDigits = 0, exponent = 0;
  Real80 acc = Real80FromInteger(0);

  // Consumes p[0..n), which holds no stop byte and no zero byte.
  void Take(const unsigned char* p, std::size_t n) {
    const Real80 ten = TenPowers1[1];
    std::size_t at = 0;
    while (at < n) {
      unsigned char byte = p[at];
      switch (state) {
        case Begin:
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
            std::size_t run = 1;
            if (infinite) {
              run = DigitRun(p + at, n - at);
            } else if (zero && byte == '0') {
              run = ZeroRun(p + at, n - at);
            } else {
              acc = Add(Multiply(acc, ten), Real80FromInteger(byte - '0'));
              zero = false;
              infinite = BitsOf(acc).biasedExponent == 0x7FFF;
            }
            if (inFraction) fractionDigits += static_cast<std::int64_t>(run);
            at += run;
          } else if (byte == '.' && !inFraction) {
            inFraction = true;
            ++at;
          } else if (byte == 'E' || byte == 'e') {
            state = Mark;
            ++at;
          } else {
            state = Bad;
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
            continue;
          }
          state = Exponent;
          [[fallthrough]];
        case Exponent:
          if (!IsDigit(byte)) {
            state = Bad;
            continue;
          }
          // Saturated far beyond the scaling limits so it cannot wrap.
          if (exponent < (std::int64_t{1} << 40)) exponent = exponent * 10 + (byte - '0');
          ++at;
          continue;
        case Bad: return;
      }
    }
  }

  bool Valid() const { return state == Mantissa || state == Exponent; }

  Real80 Value() const {
    std::int64_t scale = (exponentNegative ? -exponent : exponent) - fractionDigits;
    if (scale > ScaleLimit) scale = ScaleLimit;
    if (scale < -ScaleLimit) scale = -ScaleLimit;
    Real80 value = ScaleByPowerOfTen(acc, static_cast<std::int32_t>(scale));
    return negative ? Negate(value) : value;
  }
};

}  // namespace

Real80 InStream::ReadReal() {
  if (!strict) SkipWhile(BlankSet);
  const std::uint64_t start = Offset();
  RealText text;
  bool ended = false;  // a zero byte ends the text; the token goes on
  bool keep = true;    // the token so far is in `kept`
  std::string kept;
  const v::Bytes tab = v::Splat(9), lf = v::Splat(10), cr = v::Splat(13), eof = v::Splat(26),
                 space = v::Splat(32), nul = v::Splat(0);
  for (;;) {
    const unsigned char* from = buffer + position;
    std::size_t n = filled - position;
    // The token's bytes in this block, up to its stop byte or a zero byte.
    std::size_t length = v::Run<true>(from, n, [&](v::Bytes x) {
      return v::Or(
          v::Or(v::Or(v::Equal(x, tab), v::Equal(x, lf)), v::Or(v::Equal(x, cr), v::Equal(x, space))),
          v::Or(v::Equal(x, eof), ended ? v::Zero() : v::Equal(x, nul)));
    });
    if (!ended) text.Take(from, length);
    bool atNul = length < n && from[length] == 0;
    if (atNul) ended = true;
    std::size_t passed = length + (atNul ? 1 : 0);
    if (keep) {
      if (sized && hasFile && kept.size() + passed > KeptTokenLimit) {
        keep = false;
        std::string().swap(kept);
      } else {
        kept.append(reinterpret_cast<const char*>(from), passed);
      }
    }
    if (passed < n) {
      position += static_cast<std::uint32_t>(passed);
      if (!atNul) break;
      continue;
    }
    Skip(static_cast<std::uint32_t>(n));
  }
  if (!ended && text.state == RealText::Begin) text.state = RealText::Bad;  // an empty token
  if (text.Valid()) return text.Value();
  // The comment is made once, the token read straight into it.
  std::string comment = "Expected real instead of \"";
  std::size_t length = keep ? kept.size() : static_cast<std::size_t>(Offset() - start);
  comment.reserve(comment.size() + length + 1);
  if (keep) {
    comment += kept;
  } else if (!ReadBack(*this, start, length, comment)) {
    comment.resize(comment.size() - length);  // the file failed under us
  }
  comment += '"';
  Fault(VerdictPresentationError, comment);
}

}  // namespace judgekit
