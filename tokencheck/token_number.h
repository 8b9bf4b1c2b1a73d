// A token read as a number as its bytes pass, in bounded memory: the format's
// grammar, [+-]? (digit* "." digit+ | digit+ "." | digit+) ([Ee] [+-]? digit+)?,
// and the value ParseReal gives the whole token.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "judgekit/real80.h"

namespace tokencheck {

// ParseReal's value depends on the mantissa's digits only up to the point
// where its running sum overflows, which any 5000 digits after the leading
// zeros reach; past them only the count of fraction digits matters.
inline constexpr std::size_t KeptDigits = 5000;

struct TokenNumber {
  // Where the grammar stands; NumberDead once the bytes cannot be a number.
  std::uint8_t state;
  bool negative;
  bool inFraction;
  bool exponentNegative;
  std::int64_t fractionDigits;  // every digit after the full stop
  std::int64_t exponent;        // saturated as ParseReal saturates it
  std::string digits;           // the mantissa's digits from its first nonzero one, at most KeptDigits

  // Takes the token's next bytes; false once they cannot be a number.
  bool Feed(const unsigned char* bytes, std::size_t count);
  bool Alive() const;
  // True when the bytes fed so far are a whole number by the grammar.
  bool Complete() const;
  // ParseReal's value for the bytes fed, which must be Complete.
  judgekit::Real80 Value() const;
};

// A fresh reader, before the token's first byte.
TokenNumber StartNumber();

}  // namespace tokencheck
