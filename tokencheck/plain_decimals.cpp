#include "plain_decimals.h"

namespace tokencheck {

std::size_t plain::ReadByBytes(const unsigned char* p, std::size_t n, PlainDecimal& number) {
  std::size_t at = 0;
  number.negative = false;
  if (at < n && (p[at] == '-' || p[at] == '+')) number.negative = p[at++] == '-';
  std::uint64_t digits = 0;
  unsigned count = 0, fraction = 0;
  bool point = false;
  for (; at < n; ++at) {
    unsigned digit = static_cast<unsigned>(p[at]) - '0';
    if (digit < 10) {
      if (++count > 19) return 0;
      digits = digits * 10 + digit;
      fraction += point;
    } else if (p[at] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (count == 0 || at == n || !IsSpace(p[at])) return 0;
  number.digits = digits;
  number.fractionDigits = fraction;
  return at;
}

DecimalTolerance DecimalToleranceOf(const TokenOptions& options) {
  DecimalTolerance tolerance{options.absolute, options.relative, judgekit::DoubleFromReal80(options.absoluteTolerance),
                             judgekit::DoubleFromReal80(options.relativeTolerance), {}};
  // The bound in units of 10^-F, rounded down by 2^-46 of it, far more than
  // the double's own errors (2^-52 each); 0, which proves nothing, when it
  // is not a usable number of units.
  for (int units = 0; units < 20; ++units) {
    const double bound = tolerance.absoluteEps * plain::TenPowers[units] * (1 - 0x1p-46);
    tolerance.absoluteUnits[units] = bound >= 1 && bound < 0x1p62 ? static_cast<std::uint64_t>(bound) : 0;
  }
  return tolerance;
}

}  // namespace tokencheck
