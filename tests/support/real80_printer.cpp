/*
 * Formats the bits as fixed-width hexadecimal, so that two values in a failure line up digit by
 * digit; a value goes through BitsOf first.
 */
#include "real80_printer.h"

#include <cstdio>

namespace judgekit {

void PrintTo(const Real80Bits& bits, std::ostream* os) {
  char text[48];
  std::snprintf(text, sizeof text, "%c%04X:%016llX", bits.negative ? '-' : '+', bits.biasedExponent,
                static_cast<unsigned long long>(bits.significand));
  *os << text;
}

void PrintTo(const Real80& value, std::ostream* os) { PrintTo(BitsOf(value), os); }

}  // namespace judgekit
