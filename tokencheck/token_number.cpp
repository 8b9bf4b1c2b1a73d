/*
 * Checks a token against the number grammar with a state machine that takes one byte at a time, so
 * a token may be split between calls at any byte. Feed moves the state on and gathers the signs,
 * the significant digits, the count of fraction digits and the exponent. Value turns these back
 * into a short text for ParseReal. The pieces must be fed in order, into a reader fresh from
 * StartNumber.
 */
#include "token_number.h"

#include "judgekit/real_reading.h"
#include "reals/real_grammar.h"

namespace tokencheck {

namespace {

// The grammar's states; the ones a number may end in are marked.
enum : std::uint8_t {
  Start,
  Sign,
  IntegerDigits,     // end: "5"
  PointAfterDigits,  // end: "5."
  PointAlone,        // "." or "+.", a digit must follow
  FractionDigits,    // end: "5.25", ".5"
  ExponentMark,
  ExponentSign,
  ExponentDigits,  // end: "5e3"
  NumberDead,
};

constexpr std::int64_t ExponentSaturation = std::int64_t{1} << 40;

}  // namespace

TokenNumber StartNumber() { return TokenNumber{Start, false, false, false, 0, 0, {}}; }

bool TokenNumber::Alive() const { return state != NumberDead; }

// Can turn false and true again as bytes come: "5" is complete, "5e" is alive but not complete,
// "5e3" is complete.
bool TokenNumber::Complete() const {
  return state == IntegerDigits || state == PointAfterDigits || state == FractionDigits || state == ExponentDigits;
}

bool TokenNumber::Feed(const unsigned char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count && state != NumberDead; ++i) {
    unsigned char byte = bytes[i];
    bool digit = judgekit::IsDigit(byte);
    bool sign = byte == '+' || byte == '-';
    bool mark = byte == 'e' || byte == 'E';
    // A byte that no case accepts leaves this as it is, and no later byte revives the number.
    std::uint8_t next = NumberDead;
    switch (state) {
      case Start:
        if (sign) {
          next = Sign;
          negative = byte == '-';
        }
        [[fallthrough]];
      case Sign:
        if (digit) next = IntegerDigits;
        if (byte == '.') next = PointAlone;
        break;
      case IntegerDigits:
        if (digit) next = IntegerDigits;
        if (byte == '.') next = PointAfterDigits;
        if (mark) next = ExponentMark;
        break;
      case PointAfterDigits:
      case FractionDigits:
        if (digit) next = FractionDigits;
        if (mark) next = ExponentMark;
        break;
      case PointAlone:
        if (digit) next = FractionDigits;
        break;
      case ExponentMark:
        if (sign) {
          next = ExponentSign;
          exponentNegative = byte == '-';
        }
        [[fallthrough]];
      case ExponentSign:
      case ExponentDigits:
        if (digit) next = ExponentDigits;
        break;
      default:
        break;
    }
    if (next == PointAfterDigits || next == PointAlone) inFraction = true;
    if (digit && (next == IntegerDigits || next == FractionDigits)) {
      // Zeros before the first nonzero digit are not kept but still count here: "0.050" keeps "50"
      // and counts 3, which Value reads as 50e-3.
      fractionDigits += inFraction;
      if ((!digits.empty() || byte != '0') && digits.size() < KeptDigits) digits.push_back(static_cast<char>(byte));
    }
    // The limit is tested before the digit is added, so exponent stays below 10 * 2^40 and cannot
    // overflow.
    if (next == ExponentDigits && exponent < ExponentSaturation) exponent = exponent * 10 + (byte - '0');
    state = next;
  }
  return state != NumberDead;
}

// For "-12.50e3" the digits are 1250 and the scale is 3 - 2, so the text is "-1250e1".
judgekit::Real80 TokenNumber::Value() const {
  // The same digits before the overflow, and the same scale, clamped as
  // ParseReal clamps it, give ParseReal's value for the whole token: the
  // kept digits as an integer, the scale as its exponent.
  std::int64_t scale = (exponentNegative ? -exponent : exponent) - fractionDigits;
  if (scale > judgekit::ScaleLimit) scale = judgekit::ScaleLimit;
  if (scale < -judgekit::ScaleLimit) scale = -judgekit::ScaleLimit;
  std::string text = negative ? "-" : "";
  // A zero mantissa kept no digits, so "-0.00" becomes "-0e-2".
  text += digits.empty() ? "0" : digits;
  text += 'e';
  text += std::to_string(scale);
  return judgekit::ParseReal(text).value;
}

}  // namespace tokencheck
