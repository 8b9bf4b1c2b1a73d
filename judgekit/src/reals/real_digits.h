// The two steps of FormatReal, apart for the tests.
#pragma once

#include <cstdint>
#include <string>

#include "judgekit/real80.h"

namespace judgekit {

struct DecimalForm {
  enum Kind : std::uint8_t { Finite, Infinite, NotANumber } kind;
  bool isNegative;
  std::int16_t pointPosition;  // the value is 0.d1d2d3... × 10^pointPosition
  std::string digitText;       // at most 15 digits, no trailing zeros; empty for zero
};

// Value to digits: 18 digits by scaling, then rounded half-up to 15.
DecimalForm GenerateDigits(Real80 value);
// Digits to text, in fixed or scientific form, with the run's decimal separator
// (ThisRun().decimalChar, looked up first if pending and the text holds one).
std::string LayOut(const DecimalForm& form);

}  // namespace judgekit
