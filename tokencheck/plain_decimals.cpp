#include "plain_decimals.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "streams/byte_vectors.h"

namespace tokencheck {

namespace {

// Exact in a double up to 10^22.
constexpr double TenPowers[20] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};

bool IsSpace(unsigned char byte) { return byte == 32 || (byte >= 9 && byte <= 13); }

constexpr std::uint64_t WholeTens[9] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// The value of the count <= 8 digits at p, which has 8 bytes to read: the
// digits as one little-endian word, leading zeros shifted in, then folded
// two, four and eight digits at a time.
std::uint64_t EightDigits(const unsigned char* p, unsigned count) {
  if (count == 0) return 0;
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  word = (word - 0x3030303030303030ULL) << (8 * (8 - count));
  word = ((word & 0x0F0F0F0F0F0F0F0FULL) * 2561) >> 8;
  word = ((word & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
  return ((word & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32;
}

std::uint64_t Digits(const unsigned char* p, unsigned count) {
  if (count <= 8) return EightDigits(p, count);
  return EightDigits(p, count - 8) * WholeTens[8] + EightDigits(p + count - 8, 8);
}

// The same token, read a byte at a time: near a block's end, long tokens,
// big-endian processors.
std::size_t ReadByBytes(const unsigned char* p, std::size_t n, PlainDecimal& number) {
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

}  // namespace

std::size_t ReadPlainDecimal(const unsigned char* p, std::size_t n, PlainDecimal& number) {
  namespace v = judgekit::vectors;
  // A token of up to 15 bytes is read off the digit mask of 16; each run of
  // digits is then read 8 at a time, which may read 8 bytes past the run.
  if (std::endian::native != std::endian::little || n < 2 * v::Width) return ReadByBytes(p, n, number);
  const std::uint32_t digits = v::Bits(v::AtMost(v::Subtract(v::Load(p), v::Splat('0')), 9)) | 0xFFFF0000u;
  const unsigned start = p[0] == '-' || p[0] == '+';
  const unsigned integer = static_cast<unsigned>(std::countr_zero(~digits >> start));
  unsigned at = start + integer, fraction = 0;
  const bool point = p[at] == '.';
  if (point) {
    fraction = static_cast<unsigned>(std::countr_zero(~digits >> (at + 1)));
    at += 1 + fraction;
  }
  if (at >= v::Width) return ReadByBytes(p, n, number);
  if (integer + fraction == 0 || integer + fraction > 19 || integer > 16 || !IsSpace(p[at])) return 0;
  number.negative = p[0] == '-';
  number.fractionDigits = fraction;
  number.digits = Digits(p + start, integer) * static_cast<std::uint64_t>(TenPowers[fraction]) +
                  Digits(p + start + integer + point, fraction);
  return at;
}

DecimalTolerance DecimalToleranceOf(const TokenOptions& options) {
  return {options.absolute, options.relative, judgekit::DoubleFromReal80(options.absoluteTolerance),
          judgekit::DoubleFromReal80(options.relativeTolerance)};
}

bool ProvenWithin(const DecimalTolerance& tolerance, const PlainDecimal& expected, const PlainDecimal& found) {
  constexpr double Margin = 0x1p-48;
  // Everything in units of 10^-F, F the longer fraction: no division.
  const std::uint32_t most = std::max(expected.fractionDigits, found.fractionDigits);
  const double unit = TenPowers[most];
  double a = static_cast<double>(expected.digits) * TenPowers[most - expected.fractionDigits];
  double s = static_cast<double>(found.digits) * TenPowers[most - found.fractionDigits];
  if (expected.negative) a = -a;
  if (found.negative) s = -s;
  const double difference = std::fabs(a - s), scale = std::fabs(a) + std::fabs(s);
  // A bound that is NaN, or far from a double's normal range (where its
  // rounding is no longer relative), proves nothing.
  auto usable = [](double bound) { return bound > 0x1p-900 && bound < 0x1p900; };
  if (tolerance.absolute) {
    const double bound = tolerance.absoluteEps * unit;
    if (difference + Margin * (scale + bound) < bound && usable(bound)) return true;
  }
  if (tolerance.relative) {
    const double bound = tolerance.relativeEps * std::fabs(a);
    if (difference + Margin * (scale + bound) < bound && usable(bound)) return true;
  }
  return false;
}

}  // namespace tokencheck
