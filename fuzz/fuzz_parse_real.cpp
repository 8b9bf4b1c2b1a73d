// ParseReal on arbitrary bytes.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "judgekit/real_reading.h"

using namespace judgekit;

// Parses the input as text twice, requiring the same error position and the same bits, then, if it
// parsed, once more with a zero byte and garbage after it, which must change neither.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool modeSet = (SetRealMode(), true);
  (void)modeSet;
  std::string text(reinterpret_cast<const char*>(data), size);
  // A zero byte ends the text for ParseReal, so positions are bounded by the length before it; one
  // past that length is allowed, which is how an empty text gives 1.
  std::size_t length = text.find('\0');
  if (length == std::string::npos) length = size;

  ParsedReal first = ParseReal(text);
  FUZZ_CHECK(first.errorPosition >= 0 && static_cast<std::size_t>(first.errorPosition) <= length + 1,
             "errorPosition %lld for a text of %zu bytes", static_cast<long long>(first.errorPosition),
             length);
  FUZZ_CHECK(length > 0 || first.errorPosition == 1);

  ParsedReal second = ParseReal(text);
  FUZZ_CHECK(second.errorPosition == first.errorPosition);
  FUZZ_CHECK(BitsOf(second.value) == BitsOf(first.value), "same text, other bits");

  if (first.errorPosition == 0) {
    std::string extended = text.substr(0, length) + std::string(1, '\0') + "x;9e\x01" + text;
    ParsedReal third = ParseReal(extended);
    FUZZ_CHECK(third.errorPosition == 0, "a zero byte and garbage after a number broke it");
    FUZZ_CHECK(BitsOf(third.value) == BitsOf(first.value));
  }
  return 0;
}
