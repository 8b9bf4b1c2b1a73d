/*
 * Checks how decimal text becomes an 80-bit real, first through ParseReal on whole strings, then
 * through ScaleByPowerOfTen alone, then through ReadReal on a stream. Values are compared as bit
 * patterns taken with BitsOf, so +0 and -0 count as different and a last-bit rounding change
 * fails. The stream tests open their data with OpenOver. A read expected to fail is run inside
 * RunToExit, and its exit code and the recorded output are examined afterwards. The last test ties
 * the two readers together by taking ParseReal's result on a token as the expectation for
 * ReadReal.
 */
#include <gtest/gtest.h>

#include <random>

#include "exact_powers.h"
#include "judgekit/real_reading.h"
#include "real80_printer.h"
#include "reals/ten_powers.h"
#include "stream_fixture.h"

namespace judgekit {

namespace {

const Real80Bits PlusZero = Real80ZeroBits(false), MinusZero = Real80ZeroBits(true);
const Real80Bits PlusInfinity = Real80InfinityBits(false), MinusInfinity = Real80InfinityBits(true);

// Goes through the integer conversion, so the expected bits don't depend on the decimal parser
// being tested.
Real80Bits Exact(std::int64_t integer) { return BitsOf(Real80FromInteger(integer)); }

// Positions count from 1, which leaves 0 free to mean that the whole text was accepted.
struct Row {
  std::string text;
  std::int64_t errorPosition;
  Real80Bits value;  // when errorPosition is 0
};

Row Fails(std::string text, std::int64_t position) { return {std::move(text), position, {}}; }
Row Reads(std::string text, Real80Bits value) { return {std::move(text), 0, value}; }

// An error position is that of the first character that cannot continue the number, or the length
// plus one if the text ends too soon: "1,5" gives 2, and "1e+" gives 4.
TEST(ParseReal, SyntaxAndValues) {
  // Leading spaces are accepted, but a tab is not. A mantissa without digits counts as zero, so
  // "." and "e5" are valid. A zero byte ends the text once digits have been read, yet is an error
  // at the start or right after a sign. An exponent of 5120 gives infinity even for a zero
  // mantissa, while 5119 still gives zero. In the row with 200 zeros the 1 stands at fraction
  // place 201, so the power is 300 - 201 = 99.
  const Row rows[] = {
      Fails("", 1),
      Fails("-", 2),
      Fails("+", 2),
      Fails("   ", 4),
      Fails("E", 2),
      Fails("1e", 3),
      Fails("1e+", 4),
      Fails("1e+x", 4),
      Fails("1,5", 2),
      Fails("1.5.", 4),
      Fails("1e5x", 4),
      Fails("1e5.5", 4),
      Fails("1e5e5", 4),
      Fails("--1", 2),
      Fails("+-1", 2),
      Fails("- 5", 2),
      Fails("\t1", 1),
      Fails("1 ", 2),
      Fails("1-", 2),
      Fails("0x10", 2),
      Fails("inf", 1),
      Fails(std::string("\0"
                        "5",
                        2),
            1),
      Fails(std::string("-\0"
                        "5",
                        3),
            2),
      Reads("  1", Exact(1)),
      Reads(".", PlusZero),
      Reads("+.", PlusZero),
      Reads("e5", PlusZero),
      Reads(".e1", PlusZero),
      Reads("-.", MinusZero),
      Reads("-0", MinusZero),
      Reads("-e5", MinusZero),
      Reads("5.", Exact(5)),
      Reads(".5", {false, Real80ExponentBias - 1, Real80IntegerBit}),
      Reads("1.e5", Exact(100000)),
      Reads("1E+007", Exact(10000000)),
      Reads("00012", Exact(12)),
      Reads("-12.5e1", Exact(-125)),
      Reads(std::string("12\0abc", 6), Exact(12)),
      Reads("0e5120", PlusInfinity),
      Reads("0e5119", PlusZero),
      Reads("1e-6000", PlusZero),
      Reads("-1e9999", MinusInfinity),
      Reads("2e4932", PlusInfinity),
      Reads("1e4933", PlusInfinity),
      Reads(std::string(5000, '9'), PlusInfinity),
      Reads("1e4294967297", PlusInfinity),
      Reads("1e-2147483648", PlusZero),
      Reads("1e99999999999999999999999999", PlusInfinity),
      Reads("." + std::string(200, '0') + "1e300", testing::NearestPowerOfTen(99)),
      Reads("123456789012345678", Exact(123456789012345678)),
  };
  for (const Row& row : rows) {
    ParsedReal parsed = ParseReal(row.text);
    EXPECT_EQ(parsed.errorPosition, row.errorPosition) << ::testing::PrintToString(row.text);
    // A rejected text has no expected value, so parsed.value is not looked at for it.
    if (row.errorPosition == 0) {
      EXPECT_EQ(BitsOf(parsed.value), row.value) << ::testing::PrintToString(row.text);
    }
  }
}

TEST(ParseReal, ScaleNeverWrapsHoweverLongTheText) {
  // Three million fraction digits against an exponent of three million.
  std::string zeros(3000000, '0');
  // Leading zeros must not count towards the size of the number, or three million of them would
  // push a plain 1 out of range.
  EXPECT_EQ(BitsOf(ParseReal(zeros + "1").value), Exact(1));
  EXPECT_EQ(BitsOf(ParseReal("0." + zeros + "1e3000001").value), Exact(1));
  // Here the fraction digits and the exponent pull the same way: -2147483648 less three million is
  // below the 32-bit range, and a wrapped sum would turn up as a huge positive power.
  EXPECT_EQ(BitsOf(ParseReal("1." + zeros + "e-2147483648").value), PlusZero);
  EXPECT_EQ(BitsOf(ParseReal("." + zeros + "5e2147483647").value), PlusInfinity);
}

TEST(ParseReal, SameTextSameBits) {
  for (const char* text : {"3.14159265358979", "1.1e-4", "2.5", "0.1", "1e-4940", "9.98e-206"}) {
    Real80Bits first = BitsOf(ParseReal(text).value);
    EXPECT_EQ(BitsOf(ParseReal(text).value), first);
  }
  // A subnormal result stays subnormal, not zero.
  EXPECT_EQ(BitsOf(ParseReal("1e-4940").value).biasedExponent, 0);
  // A biased exponent of 0 is shared by zero and the subnormals, so the significand has to tell
  // them apart. The smallest normal value is about 3.4e-4932, well above 1e-4940.
  EXPECT_NE(BitsOf(ParseReal("1e-4940").value).significand, 0u);
}

TEST(ScaleByPowerOfTen, LimitsAndSteps) {
  Real80 two = Real80FromInteger(2);
  EXPECT_EQ(BitsOf(ScaleByPowerOfTen(two, 0)), Exact(2));
  EXPECT_EQ(BitsOf(ScaleByPowerOfTen(two, 3)), Exact(2000));
  EXPECT_EQ(BitsOf(ScaleByPowerOfTen(Real80FromInteger(2000), -3)), Exact(2));
  // The limit on the power is applied whatever the value is: zero scaled by 5120 becomes infinity,
  // and 2 scaled by -5120 becomes zero.
  EXPECT_EQ(BitsOf(ScaleByPowerOfTen(Real80FromInteger(0), 5120)), PlusInfinity);
  EXPECT_EQ(BitsOf(ScaleByPowerOfTen(two, -5120)), PlusZero);
  // 10^5119 goes through all three tables: 10^31, 10^(15*32), 10^(9*512).
  Real80 expected =
      Multiply(Multiply(Multiply(Real80FromInteger(1), TenPowers1[31]), TenPowers32[15]), TenPowers512[9]);
  EXPECT_EQ(BitsOf(ScaleByPowerOfTen(Real80FromInteger(1), 5119)), BitsOf(expected));
}

using testing::StreamTest;

// Blanks and line ends are skipped before a token but not after it. The stream stays on the tab
// that ended 2.5, and the second read begins by skipping that tab.
TEST_F(StreamTest, ReadRealSkipsBlanksAndStopsAfterTheToken) {
  InStream& stream = OpenOver("\n\n   2.5\t-1e3 x", RoleOutput);
  EXPECT_EQ(BitsOf(stream.ReadReal()), BitsOf(ParseReal("2.5").value));
  EXPECT_EQ(stream.Current(), '\t');
  EXPECT_EQ(BitsOf(stream.ReadReal()), Exact(-1000));
  EXPECT_EQ(stream.Current(), ' ');
}

TEST_F(StreamTest, ReadRealOfALongToken) {
  InStream& stream = OpenOver(std::string(3000000, '0') + "42 ", RoleOutput);
  EXPECT_EQ(BitsOf(stream.ReadReal()), Exact(42));
}

// The same fault ends with exit code 2 on the output stream and 3 on the answer stream, where the
// message also carries the stream's name.
TEST_F(StreamTest, ReadRealFaultsQuoteTheWholeToken) {
  struct Row {
    std::string data;
    StreamRole role;
    int exitCode;
    std::string comment;
  };
  // The explicit length keeps the zero byte and the y after it; without it the string would end at
  // x.
  const std::string nul("x\0y", 3);
  const Row rows[] = {
      {"", RoleOutput, 2, "wrong output format Expected real instead of \"\""},
      {" \n\t ", RoleOutput, 2, "wrong output format Expected real instead of \"\""},
      {"1,5 2", RoleOutput, 2, "wrong output format Expected real instead of \"1,5\""},
      {nul, RoleOutput, 2, "wrong output format Expected real instead of \"" + nul + "\""},
      {"abc", RoleAnswer, 3, "FAIL Expected real instead of \"abc\" (@)"},
      {"", RoleAnswer, 3, "FAIL Expected real instead of \"\" (@)"},
  };
  for (const Row& row : rows) {
    testing::ResetLibrary();
    InStream& stream = OpenOver(row.data, row.role);
    std::string expected = row.comment;
    // The name is asked of the opened stream, so the table can only hold '@' as a placeholder for
    // it.
    if (std::size_t at = expected.find('@'); at != std::string::npos) expected.replace(at, 1, StreamAccess::Name(stream));
    EXPECT_EQ(testing::RunToExit([&] { stream.ReadReal(); }), row.exitCode);
    EXPECT_EQ(testing::Recorded.standardOutput, expected + "\r\n");
  }
}

// ReadReal parses as the token streams past; it must give what ParseReal
// gives for the whole token, bits or fault comment, on tokens of every shape:
// long digit runs that overflow, long zero runs, tokens across blocks and
// beyond what is kept in memory, a zero byte inside, a bad byte anywhere.
TEST_F(StreamTest, ReadRealAgreesWithParseRealOnTheWholeToken) {
  // The fixed seed gives the same 300 tokens on each run, so the round number in a failure message
  // is enough to find the token again.
  std::mt19937 random(5);
  auto pick = [&](unsigned n) { return random() % n; };
  auto digits = [&](std::size_t count, bool zeros) {
    std::string text;
    for (std::size_t k = 0; k < count; ++k) text += zeros ? '0' : static_cast<char>('0' + pick(10));
    return text;
  };
  // Five draws in eight give a short run of 0 to 29 digits. Case 2 can also give 0, so tokens
  // lacking an integer or fraction part turn up too.
  auto length = [&]() -> std::size_t {
    switch (pick(8)) {
      case 0: return 6000;                 // overflows the accumulator
      case 1: return BlockSize + 7;        // crosses a block
      case 2: return pick(2) ? 70000 : 0;  // beyond what is kept
      default: return pick(30);
    }
  };
  const char* const Signs[] = {"", "-", "+"};
  const char Stops[] = {' ', '\t', '\n', '\r', '\x1a'};
  const char Corruptions[] = {'x', '.', 'E', '\0', '-', ','};
  for (int round = 0; round < 300; ++round) {
    std::string token = Signs[pick(3)];
    token += digits(length(), pick(3) == 0);
    if (pick(2)) token += '.' + digits(length(), pick(2) == 0);
    if (pick(3) == 0) token += std::string(pick(2) ? "e" : "E") + Signs[pick(3)] + digits(pick(6), false);
    // The bad character goes in front of an existing one, or becomes the whole token if that was
    // empty. It may still leave a valid number, such as a '.' put into plain digits, so ParseReal
    // decides below which outcome to expect.
    if (pick(3) == 0)
      token.insert(token.empty() ? 0 : pick(static_cast<unsigned>(token.size())), 1, Corruptions[pick(6)]);
    // Blanks after an empty token would lead on to the 7.
    char stop = token.empty() ? '\x1a' : Stops[pick(5)];
    InStream& stream = OpenOver(" \n\t" + token + stop + "7", RoleOutput);
    ParsedReal expected = ParseReal(token);
    if (expected.errorPosition == 0) {
      ASSERT_EQ(BitsOf(stream.ReadReal()), BitsOf(expected.value))
          << "round " << round << ": " << token.substr(0, 80);
      // The byte 0x1A is reported as EndMarker, not as its own value; the other stops come back as
      // the character itself.
      ASSERT_EQ(stream.Current(), stop == '\x1a' ? EndMarker : static_cast<unsigned char>(stop));
    } else {
      testing::ResetLibrary();
      ASSERT_EQ(testing::RunToExit([&] { stream.ReadReal(); }), 2) << "round " << round;
      ASSERT_EQ(testing::Recorded.standardOutput,
                "wrong output format Expected real instead of \"" + token + "\"\r\n")
          << "round " << round << ": " << token.substr(0, 80);
    }
  }
}

}  // namespace
}  // namespace judgekit
