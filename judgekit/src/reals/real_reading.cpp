// ParseReal: a whole text through the grammar InStream::ReadReal streams
// through (real_streaming.cpp).
#include "judgekit/real_reading.h"

#include "reals/real_grammar.h"

namespace judgekit {

ParsedReal ParseReal(std::string_view text) {
  // The text ends at its first zero byte.
  std::size_t length = text.find('\0');
  if (length == std::string_view::npos) length = text.size();
  RealText real;
  std::size_t bad = real.Take(reinterpret_cast<const unsigned char*>(text.data()), length);
  if (real.Valid()) return {real.Value(), 0};
  // A text cut short fails just past its end.
  std::size_t at = real.state == RealText::Bad ? bad : length;
  return {real.acc, static_cast<std::int64_t>(at) + 1};
}

}  // namespace judgekit
