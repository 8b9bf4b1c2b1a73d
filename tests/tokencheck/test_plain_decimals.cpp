// The fast decision on plain decimals against the token-by-token one:
// ParseReal's values and WithinTolerance in Real80.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "judgekit/real_reading.h"
#include "judgekit/real_tolerance.h"
#include "plain_decimals.h"

namespace judgekit::testing {
namespace {

using tokencheck::PlainDecimal;

// The token followed by a line feed and padding, read with room for the
// vector path and, with the span ending at the line feed, byte by byte.
struct Read {
  std::size_t length;
  PlainDecimal number;
};
Read ReadBoth(const std::string& token) {
  std::string text = token + "\n" + std::string(40, '7');
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  Read wide{}, narrow{};
  wide.length = tokencheck::ReadPlainDecimal(p, text.size(), wide.number);
  narrow.length = tokencheck::ReadPlainDecimal(p, token.size() + 1, narrow.number);
  EXPECT_EQ(wide.length, narrow.length) << token;
  if (wide.length != 0) {
    EXPECT_EQ(wide.number.digits, narrow.number.digits) << token;
    EXPECT_EQ(wide.number.fractionDigits, narrow.number.fractionDigits) << token;
    EXPECT_EQ(wide.number.negative, narrow.number.negative) << token;
  }
  return wide;
}

TEST(PlainDecimals, ReadsThePlainFormsOnly) {
  struct Case {
    const char* token;
    std::size_t length;
    std::uint64_t digits;
    std::uint32_t fraction;
    bool negative;
  };
  const Case cases[] = {
      {"12.5", 4, 125, 1, false},
      {"-0.001", 6, 1, 3, true},
      {"+7.", 3, 7, 0, false},
      {".5", 2, 5, 1, false},
      {"-.25", 4, 25, 2, true},
      {"0", 1, 0, 0, false},
      {"123456789.123456", 16, 123456789123456ULL, 6, false},
      {"1234567890123456789", 19, 1234567890123456789ULL, 0, false},
      {"12345678.90123456789", 20, 1234567890123456789ULL, 11, false},
      {"99999999999999999.99", 20, 9999999999999999999ULL, 2, false},
      // Not plain: left to the token-by-token comparison.
      {"12345678901234567890", 0, 0, 0, false},
      {".", 0, 0, 0, false},
      {"-", 0, 0, 0, false},
      {"1e5", 0, 0, 0, false},
      {"1.2.3", 0, 0, 0, false},
      {"--1", 0, 0, 0, false},
      {"1,5", 0, 0, 0, false},
      {"0x10", 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    Read read = ReadBoth(c.token);
    ASSERT_EQ(read.length, c.length) << c.token;
    if (c.length == 0) continue;
    EXPECT_EQ(read.number.digits, c.digits) << c.token;
    EXPECT_EQ(read.number.fractionDigits, c.fraction) << c.token;
    EXPECT_EQ(read.number.negative, c.negative) << c.token;
  }
  // A token that runs to the end of the bytes at hand is not taken.
  PlainDecimal number;
  EXPECT_EQ(tokencheck::ReadPlainDecimal(reinterpret_cast<const unsigned char*>("12.5"), 4, number), 0u);
}

// The slow decision: either tolerance that is on, as CompareToken takes them.
bool SlowWithin(const tokencheck::TokenOptions& options, const std::string& expected, const std::string& found) {
  Real80 a = ParseReal(expected).value, s = ParseReal(found).value;
  return (options.absolute && WithinTolerance(a, s, ToleranceAbsolute, options.absoluteTolerance)) ||
         (options.relative && WithinTolerance(a, s, ToleranceRelative, options.relativeTolerance));
}

std::string Decimal(double value, int fraction) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", fraction, value);
  return text;
}

TEST(PlainDecimals, DecidesOnlyWhatTheSlowPathDecidesAlike) {
  std::mt19937_64 random(20261224);
  auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  const char* const Tolerances[] = {"1e-4", "1e-6", "1e-9", "0.5", "0", "1e-15", "3"};
  // Where the output lies, in units of the tolerance from the answer: at
  // the boundary, a hair either side of it, and well inside or outside.
  const double Offsets[] = {1.0, 1.0 - 1e-15, 1.0 + 1e-15, 1.0 - 1e-9, 1.0 + 1e-9, 0.999, 0.4, 0, 2, -1, -0.4};
  int proven = 0, slowWithin = 0, clearlyInside = 0, clearlyInsideProven = 0;
  for (int i = 0; i < 40000; ++i) {
    tokencheck::TokenOptions options{false, false, random() % 3 != 0, random() % 3 != 1, {}, {}};
    const char* eps = Tolerances[random() % 7];
    options.absoluteTolerance = options.relativeTolerance = ParseReal(eps).value;
    const double epsValue = std::stod(eps);
    const int fraction = static_cast<int>(random() % 13);
    const double magnitude = std::pow(10.0, uniform(-3, 6));
    const std::string expected = Decimal(random() % 2 ? magnitude : -magnitude, fraction);
    const double a = std::stod(expected);
    const double offset = Offsets[random() % 11];
    // The bound the output is placed against: the absolute one, or the relative one.
    const double bound = random() % 2 ? epsValue : epsValue * std::fabs(a);
    std::string found;
    if (random() % 5 == 0) found = Decimal(uniform(-1e6, 1e6), static_cast<int>(random() % 10));
    else found = Decimal(a + offset * bound, static_cast<int>(fraction + random() % 6));
    if (random() % 4 == 0 && found.find('.') == std::string::npos) found += ".";
    PlainDecimal e, f;
    ASSERT_NE(tokencheck::ReadPlainDecimal(reinterpret_cast<const unsigned char*>((expected + " ").data()),
                                           expected.size() + 1, e),
              0u)
        << expected;
    if (tokencheck::ReadPlainDecimal(reinterpret_cast<const unsigned char*>((found + " ").data()), found.size() + 1,
                                     f) == 0)
      continue;  // more than 19 digits
    const bool fast = tokencheck::ProvenWithin(tokencheck::DecimalToleranceOf(options), e, f);
    const bool slow = SlowWithin(options, expected, found);
    ASSERT_TRUE(!fast || slow) << expected << " against " << found << " within " << eps << " (absolute "
                               << options.absolute << ", relative " << options.relative << ")";
    proven += fast;
    slowWithin += slow;
    // Well inside the absolute bound, and the bound not lost in the
    // values' rounding: the fast decision must take these.
    if (options.absolute && epsValue > 1e-13 * std::fabs(a) && std::fabs(std::stod(found) - a) < 0.5 * epsValue) {
      ++clearlyInside;
      clearlyInsideProven += fast;
    }
  }
  // Values of 18 and 19 digits, where Real80's rounding of the values is
  // near a unit of the last place, a few units either side of the bound.
  for (int i = 0; i < 40000; ++i) {
    tokencheck::TokenOptions options{false, false, true, false, {}, {}};
    const int fraction = static_cast<int>(random() % 8);
    std::uint64_t digits = 1000000000000000000ULL + random() % 8000000000000000000ULL;
    const std::uint64_t bound = 1 + random() % 5000;  // in units of the last place
    const std::uint64_t apart = bound - 3 + random() % 7;
    const std::string eps = std::to_string(bound) + "e-" + std::to_string(fraction);
    options.absoluteTolerance = ParseReal(eps).value;
    auto render = [&](std::uint64_t value) {
      std::string text = std::to_string(value);
      const std::size_t point = text.size() - static_cast<std::size_t>(fraction);
      return fraction == 0 ? text : text.substr(0, point) + "." + text.substr(point);
    };
    const std::string expected = render(digits), found = render(random() % 2 ? digits + apart : digits - apart);
    PlainDecimal e, f;
    ASSERT_NE(tokencheck::ReadPlainDecimal(reinterpret_cast<const unsigned char*>((expected + " ").data()),
                                           expected.size() + 1, e),
              0u);
    ASSERT_NE(tokencheck::ReadPlainDecimal(reinterpret_cast<const unsigned char*>((found + " ").data()),
                                           found.size() + 1, f),
              0u);
    const bool fast = tokencheck::ProvenWithin(tokencheck::DecimalToleranceOf(options), e, f);
    ASSERT_TRUE(!fast || SlowWithin(options, expected, found)) << expected << " against " << found << " within " << eps;
    proven += fast;
  }
  EXPECT_GT(proven, slowWithin / 2);
  EXPECT_GT(clearlyInside, 1000);
  EXPECT_EQ(clearlyInsideProven, clearlyInside);
}

}  // namespace
}  // namespace judgekit::testing
