// FormatReal on every Real80 bit pattern, canonical or not.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "judgekit/real_printing.h"
#include "judgekit/real_reading.h"
#include "reals/real_digits.h"
#include "reals/ten_powers.h"

using namespace judgekit;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The layouts FormatReal may give: "INF", "-INF", "NAN", "0", and finite
// forms with an optional '-', digits, at most one '.' never last and never
// before a trailing zero, and in scientific form 'E', an optional '-' and
// an exponent without leading zeros.
bool WellLaidOut(const std::string& text) {
  if (text == "INF" || text == "-INF" || text == "NAN" || text == "0") return true;
  std::size_t at = text[0] == '-' ? 1 : 0;
  std::size_t e = text.find('E');
  std::string mantissa = text.substr(at, e == std::string::npos ? std::string::npos : e - at);
  if (mantissa.empty() || !IsDigit(mantissa[0])) return false;
  std::size_t point = mantissa.find('.');
  int digits = 0;
  for (std::size_t i = 0; i < mantissa.size(); ++i) {
    if (i == point) continue;
    if (!IsDigit(mantissa[i])) return false;
    ++digits;
  }
  if (point != std::string::npos) {
    if (mantissa.find('.', point + 1) != std::string::npos) return false;
    if (point + 1 == mantissa.size() || mantissa.back() == '0') return false;
  }
  if (e != std::string::npos) {
    if (mantissa[0] == '0' || (point != std::string::npos && point != 1)) return false;
    std::string exponent = text.substr(e + 1);
    if (!exponent.empty() && exponent[0] == '-') exponent.erase(0, 1);
    if (exponent.empty() || exponent.size() > 4 || (exponent[0] == '0' && exponent != "0")) return false;
    for (char c : exponent)
      if (!IsDigit(c)) return false;
  }
  return digits >= 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool modeSet = (SetRealMode(), true);
  (void)modeSet;
  unsigned char bytes[10] = {};
  std::memcpy(bytes, data, size < 10 ? size : 10);
  Real80Bits bits;
  std::memcpy(&bits.significand, bytes, 8);
  const unsigned signExponent = bytes[8] | bytes[9] << 8;
  bits.negative = (signExponent & Real80SignBit) != 0;
  bits.biasedExponent = static_cast<std::uint16_t>(signExponent & Real80ExponentMask);
  // Exponent 0 holds zeros and subnormals whatever the integer bit; any
  // other exponent without it is an invalid operand (unnormal,
  // pseudo-infinity, pseudo-NaN).
  const bool invalid = bits.biasedExponent != 0 && !(bits.significand & Real80IntegerBit);

  Real80 value = Real80FromBits(bits);
  std::string text = FormatReal(value);
  FUZZ_CHECK(text.size() >= 1 && text.size() <= 23, "%zu bytes: %s", text.size(), text.c_str());
  FUZZ_CHECK(WellLaidOut(text), "%s", text.c_str());
  if (bits.biasedExponent == 0) FUZZ_CHECK(text == "0", "%s", text.c_str());
  if (invalid)
    FUZZ_CHECK(text == "NAN", "%s from %04X:%016llX", text.c_str(), signExponent,
               static_cast<unsigned long long>(bits.significand));

  if (!invalid && bits.biasedExponent != 0 && bits.biasedExponent != Real80MaxExponent) {
    ParsedReal back = ParseReal(text);
    FUZZ_CHECK(back.errorPosition == 0, "%s does not read back", text.c_str());
    Real80Bits backBits = BitsOf(back.value);
    if (backBits.biasedExponent == Real80MaxExponent) {
      FUZZ_CHECK(bits.biasedExponent == Real80MaxExponent - 1, "%s read back as infinity", text.c_str());
    } else {
      // Within one unit in the 15th significant digit.
      DecimalForm form = GenerateDigits(value);
      Real80 unit = ScaleByPowerOfTen(Real80FromInteger(1), form.pointPosition - 15);
      Real80 difference = Abs(Subtract(back.value, value));
      FUZZ_CHECK(LessOrEqual(difference, unit), "%s is off by more than a unit in its 15th digit",
                 text.c_str());
    }
  }
  return 0;
}
