// Printing real numbers: digit generation and layout.
#include "judgekit/real_printing.h"

#include "platform/platform.h"
#include "reals/real_digits.h"
#include "reals/ten_powers.h"
#include "run/run_state.h"

namespace judgekit {

namespace {

constexpr std::int64_t TenTo17 = 100000000000000000LL;
constexpr std::int64_t TenTo18 = 1000000000000000000LL;

}  // namespace

DecimalForm GenerateDigits(Real80 value) {
  Real80Bits bits = BitsOf(value);
  // Zeros and subnormals (pseudo-denormals among them) print as 0.
  if (bits.biasedExponent == 0) return {DecimalForm::Finite, false, 0, ""};
  // Any other exponent without the integer bit (unnormals, pseudo-infinities,
  // pseudo-NaNs): the x87 unit takes it for an invalid operand, so it prints
  // as what arithmetic on it gives. Scaled, it would give no digits at all.
  if (!(bits.significand & Real80IntegerBit)) return {DecimalForm::NotANumber, false, 0, ""};
  if (bits.biasedExponent == Real80MaxExponent) {
    if (bits.significand == Real80IntegerBit) return {DecimalForm::Infinite, bits.negative, 0, ""};
    return {DecimalForm::NotANumber, false, 0, ""};
  }

  // p estimates the decimal exponent from the binary one: 19728 / 2^16 is
  // just below log10(2); the shift floors toward minus infinity.
  std::int32_t e2 = bits.biasedExponent - Real80ExponentBias;
  std::int32_t p = ((e2 * 19728) >> 16) + 1;
  std::int64_t s = RoundToInteger(ScaleByPowerOfTen(Abs(value), 18 - p));
  if (s >= TenTo18) {
    s = RoundToInteger(Divide(Real80FromInteger(s), TenPowers1[1]));
    ++p;
  } else if (s < TenTo17) {
    s *= 10;
    --p;
  }

  char digits[18];
  for (int i = 17; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + s % 10);
    s /= 10;
  }

  // Half-up on the 18-digit string by its 16th digit; digits that carry
  // over are dropped, not written as zeros.
  std::string text;
  if (digits[15] >= '5') {
    int last = 14;
    while (last >= 0 && digits[last] == '9') --last;
    if (last < 0) {
      text = "1";
      ++p;
    } else {
      ++digits[last];
      text.assign(digits, static_cast<std::size_t>(last + 1));
    }
  } else {
    int length = 15;
    while (length > 0 && digits[length - 1] == '0') --length;
    text.assign(digits, static_cast<std::size_t>(length));
  }
  return {DecimalForm::Finite, bits.negative, static_cast<std::int16_t>(p), text};
}

namespace {

// Looked up only for a text that holds one: a whole number needs no locale.
char DecimalChar() {
  if (ThisRun().decimalPending) {
    ThisRun().decimalChar = platform::LocaleDecimalSeparator();
    ThisRun().decimalPending = false;
  }
  return ThisRun().decimalChar;
}

}  // namespace

std::string LayOut(const DecimalForm& form) {
  if (form.kind == DecimalForm::Infinite) return form.isNegative ? "-INF" : "INF";
  if (form.kind == DecimalForm::NotANumber) return "NAN";
  const std::string& digits = form.digitText;
  if (digits.empty()) return "0";
  std::string text;
  if (form.isNegative) text += '-';
  const int p = form.pointPosition;
  const int count = static_cast<int>(digits.size());
  if (p > 15 || p < -3) {
    text += digits[0];
    if (count > 1) {
      text += DecimalChar();
      text.append(digits, 1);
    }
    text += 'E';
    int exponent = p - 1;
    if (exponent < 0) {
      text += '-';
      exponent = -exponent;
    }
    text += std::to_string(exponent);
  } else if (p >= 1) {
    if (count <= p) {
      text += digits;
      text.append(static_cast<std::size_t>(p - count), '0');
    } else {
      text.append(digits, 0, static_cast<std::size_t>(p));
      text += DecimalChar();
      text.append(digits, static_cast<std::size_t>(p));
    }
  } else {
    text += '0';
    text += DecimalChar();
    text.append(static_cast<std::size_t>(-p), '0');
    text += digits;
  }
  return text;
}

std::string FormatReal(Real80 value) { return LayOut(GenerateDigits(value)); }

}  // namespace judgekit
