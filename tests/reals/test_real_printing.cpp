/*
 * Checks how a Real80 becomes decimal text. GenerateDigits reduces a value to at most 15
 * significant digits and a point position, LayOut chooses between plain and exponent notation, and
 * FormatReal is checked for the whole way from value to text. Most inputs come from ParseReal or
 * from raw bits, the latter for encodings that no decimal text is sure to produce. The separator
 * is read from the run state, which the tests share, so it has to be put back after each test.
 */
#include <gtest/gtest.h>

#include "judgekit/real_printing.h"
#include "judgekit/real_reading.h"
#include "platform/platform.h"
#include "real80_printer.h"
#include "reals/real_digits.h"
#include "run/run_state.h"

namespace judgekit {
namespace {

// The reset keeps the comma set in LocaleSeparator from reaching later tests, which expect a full
// stop.
class RealPrinting : public ::testing::Test {
 protected:
  void TearDown() override { ThisRun().Reset(); }
};

// Digit generation on the nearest Real80 to each value (bits from exact
// rational arithmetic).
TEST_F(RealPrinting, WorkedExamplesOfDigitGeneration) {
  struct Row {
    Real80Bits bits;
    std::string digits;
    // The value is 0.digits * 10^point: "998" with -205 is 0.998E-205, printed as 9.98E-206. The
    // printed exponent is thus one less than the point position.
    int point;
    std::string text;
  };
  const Row rows[] = {
      {{false, 0x3FFB, 0xCCCCCCCCCCCCCCCDULL}, "1", 0, "0.1"},
      {BitsOf(Real80FromInteger(123456789012345678)), "123456789012346", 18, "1.23456789012346E17"},
      {{false, 0x3D56, 0x802A1901F1940D98ULL}, "998", -205, "9.98E-206"},
      {{false, 0x4000, 0xC90FDAA2216887DEULL}, "314159265358979", 1, "3.14159265358979"},
  };
  for (const Row& row : rows) {
    // Digits and layout are checked apart, so a failure tells which of the two stages went astray.
    DecimalForm form = GenerateDigits(Real80FromBits(row.bits));
    EXPECT_EQ(form.kind, DecimalForm::Finite);
    EXPECT_FALSE(form.isNegative);
    EXPECT_EQ(form.digitText, row.digits);
    EXPECT_EQ(form.pointPosition, row.point);
    EXPECT_EQ(LayOut(form), row.text);
  }
}

TEST_F(RealPrinting, TextReadThenPrinted) {
  struct Row {
    std::string text, printed;
  };
  // Rounding to 15 digits comes before the choice of notation: 999999999999999.5 carries to 10^15,
  // which has 16 integer digits and so prints as 1E15, while 0.00009999999999999999 rounds up to
  // 0.0001 and stays plain. 1e-4940 lies below the normal range and prints as 0, without its sign.
  const Row rows[] = {
      {"0.5", "0.5"},
      {"1", "1"},
      {"100", "100"},
      {"12345.678", "12345.678"},
      {"123456789012345678", "1.23456789012346E17"},
      {"999999999999999", "999999999999999"},
      {"999999999999999.5", "1E15"},
      {"1e15", "1E15"},
      {"0.0001", "0.0001"},
      {"0.00009999999999999999", "0.0001"},
      {"1e-5", "1E-5"},
      {"1.1e-4", "0.00011"},
      {"3.14159265358979", "3.14159265358979"},
      {"0.1234567890123465", "0.123456789012347"},
      {"-2.5", "-2.5"},
      {"1.5e-300", "1.5E-300"},
      {"1e-4940", "0"},
      {"1e9999", "INF"},
      {"-1e9999", "-INF"},
      {"-0", "0"},
      {"-1e-4940", "0"},
      {"1e4932", "1E4932"},
      {"0.000110000000000000001", "0.00011"},
      {"1000000.001", "1000000.001"},
      {"120", "120"},
      {"-0.001", "-0.001"},
  };
  for (const Row& row : rows) EXPECT_EQ(FormatReal(ParseReal(row.text).value), row.printed) << row.text;
}

TEST_F(RealPrinting, LocaleSeparator) {
  ThisRun().decimalChar = ',';
  EXPECT_EQ(FormatReal(ParseReal("0.5").value), "0,5");
  EXPECT_EQ(FormatReal(ParseReal("1.5e-300").value), "1,5E-300");
  EXPECT_EQ(FormatReal(ParseReal("0.0001").value), "0,0001");
  // Without a fraction no separator is written.
  EXPECT_EQ(FormatReal(ParseReal("42").value), "42");
  // Reading always expects a full stop.
  EXPECT_EQ(ParseReal(FormatReal(ParseReal("0.5").value)).errorPosition, 2);
}

// What a locale's separator text becomes; both platforms choose through it.
TEST(DecimalSeparator, OnlyASingleNonZeroByteStands) {
  // The length travels with the text because a zero byte of length 1 must differ from an empty
  // text, and ",x" with length 1 offers only its comma. Two bytes give a full stop, even where
  // they form one character.
  struct Row {
    const char* text;
    std::size_t length;
    char separator;
  };
  const Row rows[] = {
      {",", 1, ','}, {".", 1, '.'},  {"'", 1, '\''}, {"\xb7", 1, '\xb7'},  {",x", 1, ','},
      {"", 0, '.'},  {"\0", 1, '.'}, {"ab", 2, '.'}, {"\xd9\xab", 2, '.'}, {nullptr, 0, '.'},
  };
  for (const Row& row : rows) {
    // A std::string must not be built from a null pointer, so that row is named by hand.
    std::string shown = row.text ? ::testing::PrintToString(std::string(row.text, row.length)) : "null";
    EXPECT_EQ(platform::SeparatorOrFullStop(row.text, row.length), row.separator) << shown;
  }
}

TEST_F(RealPrinting, SpecialValues) {
  // NaN prints without its sign, while infinity keeps it.
  EXPECT_EQ(FormatReal(Real80FromBits({true, Real80MaxExponent, 0xC000000000000000ULL})), "NAN");
  EXPECT_EQ(FormatReal(Real80FromBits({false, Real80MaxExponent, 0xC000000000000001ULL})), "NAN");
  EXPECT_EQ(FormatReal(Real80FromBits(Real80InfinityBits(true))), "-INF");
  EXPECT_EQ(FormatReal(Real80FromBits({true, 0, 1})), "0");
  EXPECT_EQ(FormatReal(Real80FromBits({false, Real80MaxExponent - 1, ~0ULL})), "1.18973149535723E4932");
  // The smallest normal value still prints in full; the subnormals just below it print as 0.
  EXPECT_EQ(FormatReal(Real80FromBits({false, 1, Real80IntegerBit})), "3.36210314311209E-4932");
}

// Encodings the x87 unit rejects as operands: an exponent other than 0 with
// the integer bit clear. A library user can build them from bits.
TEST_F(RealPrinting, NonCanonicalEncodingsPrintAsNaN) {
  const Real80Bits rows[] = {
      {false, 1, 0},                                       // unnormal zero
      {false, 1, 0x4000000000000000ULL},                   // unnormal, smallest exponent
      {false, Real80ExponentBias, 0x4000000000000000ULL},  // unnormal one half
      {true, Real80ExponentBias, 1},
      {false, Real80ExponentBias + 60, 0x7FFFFFFFFFFFFFFFULL},
      {true, Real80MaxExponent - 1, ~Real80IntegerBit},  // unnormal, largest exponent
      {false, Real80MaxExponent, 0},                     // pseudo-infinity
      {true, Real80MaxExponent, 0},
      {false, Real80MaxExponent, 0x4000000000000000ULL},  // pseudo-NaN, quiet bit set
      {true, Real80MaxExponent, 1},
  };
  for (const Real80Bits& bits : rows)
    EXPECT_EQ(FormatReal(Real80FromBits(bits)), "NAN") << ::testing::PrintToString(bits);
  // Exponent 0 with the integer bit set (pseudo-denormals) counts with the
  // subnormals, which print as 0.
  EXPECT_EQ(FormatReal(Real80FromBits({false, 0, Real80IntegerBit})), "0");
  // This value is almost twice the smallest normal one, yet it prints as 0: the exponent field
  // decides, not the size.
  EXPECT_EQ(FormatReal(Real80FromBits({true, 0, ~0ULL})), "0");
}

TEST_F(RealPrinting, LayoutForms) {
  struct Row {
    DecimalForm form;
    std::string text;
  };
  // The rows sit on both sides of each limit: point positions from -3 to 15 are laid out plainly,
  // 16 and -4 switch to an exponent. If there are fewer digits than integer places, zeros fill up,
  // as in "12" with 3 giving 120.
  const Row rows[] = {
      {{DecimalForm::Finite, false, 3, "12"}, "120"},
      {{DecimalForm::Finite, false, 15, "1"}, "100000000000000"},
      {{DecimalForm::Finite, false, 16, "1"}, "1E15"},
      {{DecimalForm::Finite, false, 20, "123"}, "1.23E19"},
      {{DecimalForm::Finite, false, 0, "5"}, "0.5"},
      {{DecimalForm::Finite, false, -3, "5"}, "0.0005"},
      {{DecimalForm::Finite, false, -4, "5"}, "5E-5"},
      {{DecimalForm::Finite, true, 1, "25"}, "-2.5"},
  };
  for (const Row& row : rows) EXPECT_EQ(LayOut(row.form), row.text);
  // The longest text: sign, 15 digits, separator, a four-digit negative exponent.
  std::string longest = LayOut({DecimalForm::Finite, true, -4930, "123456789012345"});
  EXPECT_EQ(longest, "-1.23456789012345E-4931");
  // 1 for the sign, 15 digits, 1 separator, the E, its minus and 4 exponent digits make 23.
  EXPECT_EQ(longest.size(), 23u);
}

}  // namespace
}  // namespace judgekit
