// Reading real numbers: text to Real80, one text always giving the same bits.
#pragma once

#include <cstdint>
#include <string_view>

#include "judgekit/real80.h"

namespace judgekit {

struct ParsedReal {
  Real80 value;
  // 0 on success, else the 1-based position of the byte that does not fit:
  // 64 bits, since a token may be longer than 4 GiB.
  std::int64_t errorPosition;
};

// Reads a whole text as a real number; never ends the run. Syntax: blanks
// (byte 32), one sign, digits with one optional full stop, then optionally
// E or e, a sign and digits. The text ends at its end or its first zero
// byte. A value beyond the range is infinity, below it a subnormal or zero.
ParsedReal ParseReal(std::string_view text);

}  // namespace judgekit
