// The window pass over numbers that differ a little (close_numbers.h): what
// it takes, what it leaves to the token-by-token comparison, and that what
// it takes is within by ParseReal's values and WithinTolerance in Real80.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "close_numbers.h"
#include "judgekit/real80.h"
#include "judgekit/real_reading.h"
#include "judgekit/real_tolerance.h"
#include "platform/platform.h"

namespace judgekit::testing {
namespace {

using tokencheck::TokenOptions;
namespace close = tokencheck::close;

TokenOptions Tolerance(bool absolute, bool relative, const char* eps) {
  return TokenOptions{false, false, absolute, relative, ParseReal(eps).value, ParseReal(eps).value};
}

bool RuleWithin(const TokenOptions& options, const std::string& found, const std::string& expected) {
  const Real80 a = ParseReal(expected).value, s = ParseReal(found).value;
  return (options.absolute && WithinTolerance(a, s, ToleranceAbsolute, options.absoluteTolerance)) ||
         (options.relative && WithinTolerance(a, s, ToleranceRelative, options.relativeTolerance));
}

// The passes this processor has: the portable one, and the AVX-512 one
// where it has it.
std::vector<bool> Tiers() {
  std::vector<bool> tiers{false};
  if (platform::ProcessorHasAvx512()) tiers.push_back(true);
  return tiers;
}

// PassCloseNumbersHere on the portable pass or the AVX-512 one; where it
// counts what it passes, the tokens that start there and each side's line
// feeds.
std::size_t PassOn(bool avx512, const TokenOptions& options, const std::string& out, const std::string& ans,
                   std::size_t from) {
  const tokencheck::CloseNumberBounds bounds =
      tokencheck::CloseNumberBoundsOf(tokencheck::DecimalToleranceOf(options));
  std::size_t i = from, j = from;
  tokencheck::CloseCounts counts;
  tokencheck::CloseNumbersAvx512Allowed = avx512;
  tokencheck::PassCloseNumbersHere(bounds, reinterpret_cast<const unsigned char*>(out.data()), out.size(), i,
                                   reinterpret_cast<const unsigned char*>(ans.data()), ans.size(), j, counts);
  tokencheck::CloseNumbersAvx512Allowed = true;
  EXPECT_EQ(i, j) << (avx512 ? "AVX-512" : "portable");
  if (counts.counted) {
    auto space = [](char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); };
    std::int64_t tokens = 0, outLines = 0, ansLines = 0;
    for (std::size_t k = from; k < i; ++k) {
      tokens += !space(out[k]) && (k == from || space(out[k - 1]));
      outLines += out[k] == '\n';
      ansLines += ans[k] == '\n';
    }
    EXPECT_EQ(counts.tokens, tokens);
    EXPECT_EQ(counts.lineFeeds, outLines);
    EXPECT_EQ(counts.lineFeeds, ansLines);
  }
  return i;
}

// The pair as the one token that differs among alike ones, with the
// room before and after the pass asks for; true when it is passed. The pass
// entered at the token's start and at the whitespace before it, where the
// AVX-512 pass's windows take it first: both the same.
bool Passes(bool avx512, const TokenOptions& options, const std::string& found, const std::string& expected) {
  const std::string before = "7 7 7 7 7 7 7 7 7 7 ", after = "\n" + std::string(100, '7');
  const std::string out = before + found + after, ans = before + expected + after;
  bool passes[2];
  for (const std::size_t from : {before.size(), before.size() - 1}) {
    const std::size_t i = PassOn(avx512, options, out, ans, from);
    const bool passed = passes[from == before.size()] = i > before.size();
    if (passed) {
      EXPECT_GE(i, before.size() + found.size()) << found << " against " << expected << " from " << from;
    }
  }
  EXPECT_EQ(passes[0], passes[1]) << found << " against " << expected << (avx512 ? ", AVX-512" : ", portable");
  return passes[1];
}

TEST(CloseNumbers, TakesOnlyWhatIsWithin) {
  if (std::endian::native != std::endian::little) GTEST_SKIP() << "the pass runs on little-endian processors";
  const TokenOptions both = Tolerance(true, true, "1e-6"), absolute = Tolerance(true, false, "1e-6"),
                     relative = Tolerance(false, true, "1e-6"), wide = Tolerance(true, false, "1000");
  struct Case {
    const TokenOptions* options;
    const char *found, *expected;
    bool passes;
  };
  const Case cases[] = {
      // The same layout, a tail of a few digits, a carry through it.
      {&both, "7.942828085", "7.942828485", true},
      {&both, "0.1999999", "0.2000003", true},
      {&both, "000.1999999", "000.2000003", true},
      {&absolute, "0.123456789", "0.123457785", true},  // 996 units of 1e-9 and the margin: inside
      // At or beyond the bound: never taken; the token-by-token
      // comparison decides.
      {&both, "0.1999990", "0.2000000", false},
      {&both, "0.1999989", "0.2000000", false},
      {&absolute, "0.123456789", "0.123457790", false},
      {&absolute, "5.5", "5.6", false},
      // A carry into the integer part, signs, long tokens: taken pair by
      // pair as the general step takes them.
      {&both, "0.9999999", "1.0000003", true},
      {&both, "-0.1999999", "-0.2000003", true},
      {&both, "-12.3456789", "-12.3456785", true},
      {&both, "123456789.123456789", "123456789.123457189", true},   // 18 digits
      {&both, "1234567890.123456789", "1234567890.123456389", true}, // 19 digits
      {&relative, "1000.0000004", "1000.0000000", true},
      {&absolute, "123456.7890004", "123456.7890000", true},
      // Not plain decimals of one layout: left whole.
      {&both, "12345678901.123456789", "12345678901.123456389", false},  // 20 digits
      {&both, "-0.0000001", "0.0000001", false},
      {&both, "0.5000001", "0.50000", false},
      {&both, "1.0000001", "1.00000010", false},
      {&both, "1e-7", "2e-7", false},
      {&both, "1.5e0", "1.5e1", false},
      {&both, "0x10", "0x11", false},
      {&both, "1.2.3", "1.2.4", false},
      {&both, "7-0.1", "7-0.2", false},
      // A byte that differs and is not a digit on both sides, though its
      // difference from a digit would be within: a letter of the answer's in
      // the last place (48 units from '1'), bytes just outside '0' to '9',
      // and a full stop against a digit, 2 * 10^7 units of 10^-7 apart by
      // their bytes, where the wide bound is 10^10.
      {&both, "1.000000001", "1.00000000a", false},
      {&both, "1.00000000a", "1.000000001", false},
      {&both, "1.000000001", "1.00000000/", false},
      {&both, "1.000000009", "1.00000000:", false},
      {&wide, "1.2345678", "102345678", false},
      {&wide, "102345678", "1.2345678", false},
      // A control byte after the number, alike on both sides, is part of
      // the token and no whitespace: the tokens are not numbers. Those next
      // to the whitespace bytes, and the first and the last of them.
      {&both, "7.942828085\x01", "7.942828485\x01", false},
      {&both, "7.942828085\x08", "7.942828485\x08", false},
      {&both, "7.942828085\x0e", "7.942828485\x0e", false},
      {&both, "7.942828085\x1f", "7.942828485\x1f", false},
  };
  for (const bool avx512 : Tiers()) {
    for (const Case& c : cases) {
      const bool passes = Passes(avx512, *c.options, c.found, c.expected);
      EXPECT_EQ(passes, c.passes) << c.found << " against " << c.expected << (avx512 ? ", AVX-512" : "");
      if (passes) {
        EXPECT_TRUE(RuleWithin(*c.options, c.found, c.expected)) << c.found << " against " << c.expected;
      }
    }
  }
}

// Many pairs of one layout a few units from the bound, with every count of
// digits and fraction digits, signs and leading zeros: whatever is taken is
// within by the rule, and most pairs well inside are taken.
TEST(CloseNumbers, NearTheBoundOnlyWhatIsWithin) {
  if (std::endian::native != std::endian::little) GTEST_SKIP() << "the pass runs on little-endian processors";
  std::mt19937_64 random(20261225);
  const char* const Tolerances[] = {"1e-6", "1e-9", "1e-4", "0.5"};
  int taken = 0, wellInside = 0;
  for (int n = 0; n < 20000; ++n) {
    const TokenOptions options = Tolerance(random() % 3 != 1, random() % 3 != 0, Tolerances[random() % 4]);
    const unsigned digits = 1 + static_cast<unsigned>(random() % 19), fraction = static_cast<unsigned>(random() % (digits + 1));
    std::uint64_t limit = 1;
    for (unsigned d = 0; d < digits; ++d) limit *= 10;
    const std::uint64_t value = random() % limit;
    // The bound in units of the last place, and a difference near it or
    // well inside it.
    const double unit = fraction == 0 ? 1 : std::pow(10.0, -static_cast<double>(fraction));
    double bound = 0;
    if (options.absolute) bound = DoubleFromReal80(options.absoluteTolerance) / unit;
    std::int64_t delta = static_cast<std::int64_t>(random() % 8) - 4;
    if (bound >= 1 && bound < 1e15 && random() % 2 == 0) delta += static_cast<std::int64_t>(bound);
    if (random() % 2 == 0) delta = -delta;
    if ((delta < 0 && value < static_cast<std::uint64_t>(-delta)) ||
        (delta > 0 && value + static_cast<std::uint64_t>(delta) >= limit) || delta == 0)
      continue;
    const std::uint64_t other = value + static_cast<std::uint64_t>(delta);
    auto format = [&](std::uint64_t number) {
      std::string all(digits, '0');  // leading zeros keep the layout
      for (unsigned d = digits; d-- > 0; number /= 10) all[d] = static_cast<char>('0' + number % 10);
      std::string text = all.substr(0, digits - fraction);
      if (fraction != 0) {
        text.push_back('.');
        text.append(all, digits - fraction);
      }
      return text;
    };
    const bool negative = random() % 4 == 0;
    std::string found(negative, '-'), expected(negative, '-');
    found.append(format(value));
    expected.append(format(other));
    const bool passes = Passes(false, options, found, expected);
    // The AVX-512 pass, where there is one, takes the same.
    if (platform::ProcessorHasAvx512()) {
      ASSERT_EQ(Passes(true, options, found, expected), passes) << found << " against " << expected;
    }
    taken += passes;
    if (passes) {
      ASSERT_TRUE(RuleWithin(options, found, expected)) << found << " against " << expected;
    }
    if (std::llabs(delta) <= 4 && bound > 100 && digits <= 15) {
      ++wellInside;
      EXPECT_TRUE(passes) << found << " against " << expected;
    }
  }
  EXPECT_GT(wellInside, 100);
  EXPECT_GT(taken, wellInside);
}

// Lines of reals a little apart, as a program's output has them, over many
// blocks of 64 bytes, with one line changed at each place of a sweep that
// crosses the blocks' edges: a pair just out of the bound stops each pass
// at its start; pairs just inside it, pairs within that the window step
// does not take (a carry through more than 8 digits, signs) and alike ones
// are passed; another layout is left to the general step. Nothing before
// the stop is out of the bound.
TEST(CloseNumbers, RunsOfNumbersAcrossBlocks) {
  if (std::endian::native != std::endian::little) GTEST_SKIP() << "the pass runs on little-endian processors";
  const TokenOptions options = Tolerance(true, false, "1e-6");
  std::mt19937_64 random(20261227);
  const std::string before = "7 7 7 7 7 7 7 7 7 ";
  auto format = [](std::uint64_t units) {  // units of 1e-9
    std::string fraction = std::to_string(units % 1000000000);
    return std::to_string(units / 1000000000) + "." + std::string(9 - fraction.size(), '0') + fraction;
  };
  std::vector<std::string> found, expected;
  for (int line = 0; line < 200; ++line) {
    const std::uint64_t value = 1000000000 + random() % 999000000000;
    found.push_back(format(value + random() % 1800 - 900));
    expected.push_back(format(value));
  }
  enum Change { Apart, Inside, LongCarry, Signs, Layout, Alike, Kinds };
  for (int line = 20; line < 20 + 25 * Kinds; ++line) {
    const Change change = static_cast<Change>(line % Kinds);
    std::vector<std::string> out = found, ans = expected;
    switch (change) {
      case Apart: out[line] = format(1234567890000 + 1001), ans[line] = format(1234567890000); break;
      case Inside: out[line] = format(1234567890000 - 990), ans[line] = format(1234567890000); break;
      case LongCarry: out[line] = "123.999999999", ans[line] = "124.000000001"; break;
      case Signs: out[line] = "-" + out[line], ans[line] = "-" + ans[line]; break;
      case Layout: out[line] += "0"; break;
      default: out[line] = ans[line]; break;
    }
    std::string output = before, answer = before;
    std::size_t changedAt = 0;
    for (std::size_t k = 0; k < out.size(); ++k) {
      if (k == static_cast<std::size_t>(line)) changedAt = output.size();
      output += out[k] + "\n";
      answer += ans[k] + "\n";
    }
    for (const bool avx512 : Tiers()) {
      const std::size_t stop = PassOn(avx512, options, output, answer, before.size());
      const std::string where = "line " + std::to_string(line) + (avx512 ? ", AVX-512" : ", portable");
      if (change == Apart || change == Layout) {
        EXPECT_EQ(stop, changedAt) << where;
      } else {
        EXPECT_GE(stop, output.size() - 2 * close::Window) << where;
        EXPECT_LT(stop, output.size()) << where;
      }
      for (std::size_t k = 0, at = before.size(); k < out.size() && at + out[k].size() <= stop; at += out[k++].size() + 1) {
        ASSERT_TRUE(RuleWithin(options, out[k], ans[k])) << where << ": " << out[k] << " against " << ans[k];
      }
    }
  }
}

// Lines of several numbers of mixed layouts, most a few units of their last
// place apart: the window step's masks must see, for every token in a
// window, that its full stop is its own, the count of its fraction digits,
// its length and its tail, though the tokens beside it are laid out
// otherwise. A number with fewer fraction digits than the others is out of
// the bound by its last digit alone where it has 2 fewer or less; with
// more, within. Each pass stops where the portable one does, and passes
// nothing out of the bound.
TEST(CloseNumbers, MixedLayoutsInOneWindow) {
  if (std::endian::native != std::endian::little) GTEST_SKIP() << "the pass runs on little-endian processors";
  std::mt19937_64 random(20261226);
  auto digits = [&](unsigned count) {
    std::string text;
    for (unsigned d = 0; d < count; ++d) text.push_back(static_cast<char>('0' + random() % 10));
    return text;
  };
  for (int n = 0; n < 400; ++n) {
    // The count of fraction digits of most numbers, and a bound of 100
    // units of their last place.
    const unsigned fraction = std::vector<unsigned>{3, 5, 6, 7, 8, 9, 12}[random() % 7];
    const std::string eps = "1e-" + std::to_string(fraction - 2);
    const TokenOptions options = Tolerance(true, false, eps.c_str());
    std::string output = "7 7 7 7 7 7 7 7 7 ", answer = output;
    const std::size_t from = output.size();
    // Numbers of the usual layout first, so that the window step is
    // under way where the others begin.
    for (int line = 0; output.size() < 700; ++line) {
      const unsigned kind = line < 12 ? 1 : static_cast<unsigned>(random() % 16);
      std::string found, expected;
      if (kind < 9) {
        // The usual layout, 1 to 9 units apart or alike, or now and then
        // hundreds of units; now and then an integer part that makes the
        // token longer than 15 bytes.
        found = digits(kind == 0 ? 8 : 1 + static_cast<unsigned>(random() % 5)) + "." + digits(fraction);
        expected = found;
        if (random() % 4 != 0) {
          char& changed = found[found.size() - (kind == 2 ? 3 : 1)];
          changed = static_cast<char>(changed == '9' ? '0' + random() % 9 : '9');
        }
      } else if (kind < 13) {
        // Other counts of fraction digits, the last one changed.
        const unsigned other = 1 + static_cast<unsigned>(random() % 13);
        found = digits(1 + static_cast<unsigned>(random() % 4)) + "." + digits(other);
        expected = found;
        found.back() = found.back() == '5' ? '6' : '5';
      } else if (kind == 13) {
        found = expected = digits(1 + static_cast<unsigned>(random() % 6));  // integers, alike
      } else if (kind == 14) {
        // Two full stops, the one fraction + 1 bytes before the end first
        // or second; the last digit changed or not.
        const unsigned second = 1 + static_cast<unsigned>(random() % (fraction - 1));
        found = random() % 2 == 0
                    ? digits(1) + "." + digits(1 + static_cast<unsigned>(random() % 4)) + "." + digits(fraction)
                    : digits(1) + "." + digits(fraction - 1 - second) + "." + digits(second);
        expected = found;
        if (random() % 2 == 0) found.back() = found.back() == '5' ? '6' : '5';
      } else {
        // A tail of more than 8 digits: within, but not by the window step;
        // cut to the usual count of fraction digits where that is 10 or more.
        found = "1." + std::string(fraction >= 9 ? fraction - 9 : 0, '0') + "0999999999";
        expected = "1." + std::string(fraction >= 9 ? fraction - 9 : 0, '0') + "1000000000";
        found.resize(2 + std::max(fraction, 10u));
        expected.resize(found.size());
      }
      // Now and then a control byte, alike, which joins the tokens beside
      // it into one that is no number: the one next to each end of the
      // whitespace bytes, and the first and the last of all.
      const char* const Gaps[] = {" ", "\n", "  ", "\t", "\r\n"};
      const std::string Controls[] = {std::string(1, '\0'), "\x08", "\x0e", "\x1f"};
      const std::string gap = random() % 128 == 0 ? Controls[random() % 4] : Gaps[random() % 5];
      output += found + gap;
      answer += expected + gap;
    }
    output += std::string(100, '7');
    answer += std::string(100, '7');
    std::size_t stops[2] = {0, 0};
    for (const bool avx512 : Tiers()) {
      const std::size_t stop = stops[avx512] = PassOn(avx512, options, output, answer, from);
      // Every token before the stop within by the rule.
      for (std::size_t k = from; k < stop;) {
        std::size_t end = k;
        while (end < stop && output[end] > ' ') ++end;
        if (end > k) {
          ASSERT_TRUE(RuleWithin(options, output.substr(k, end - k), answer.substr(k, end - k)))
              << output.substr(k, end - k) << " against " << answer.substr(k, end - k) << " in case " << n
              << (avx512 ? ", AVX-512" : ", portable");
        }
        k = end + 1;
      }
    }
    if (platform::ProcessorHasAvx512() && stops[0] < output.size() - 2 * close::Window) {
      EXPECT_EQ(stops[1], stops[0]) << "case " << n << ", " << fraction << " fraction digits";
    }
  }
}

// More tokens that differ in a window than it has lanes of digits: numbers
// of 5 bytes a unit apart, one of them out of the bound at each place in
// turn; each pass stops at that number.
TEST(CloseNumbers, ManyShortNumbersInOneWindow) {
  if (std::endian::native != std::endian::little) GTEST_SKIP() << "the pass runs on little-endian processors";
  const TokenOptions options = Tolerance(true, false, "1e-1");
  for (int apart = 0; apart < 40; ++apart) {
    std::string output = "7 7 7 7 7 7 7 7 7 ", answer = output;
    const std::size_t from = output.size();
    std::size_t apartAt = 0;
    for (int k = 0; k < 60; ++k) {
      if (k == 12 + apart) apartAt = output.size();
      output += k == 12 + apart ? "1.934 " : "1.235 ";
      answer += "1.234 ";
    }
    output += std::string(100, '7');
    answer += std::string(100, '7');
    for (const bool avx512 : Tiers()) {
      EXPECT_EQ(PassOn(avx512, options, output, answer, from), apartAt)
          << "number " << 12 + apart << (avx512 ? ", AVX-512" : ", portable");
    }
  }
}

}  // namespace
}  // namespace judgekit::testing
