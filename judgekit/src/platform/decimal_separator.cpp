// The choice of the decimal separator, the same for every platform.
#include "platform/platform.h"

namespace judgekit::platform {

char SeparatorOrFullStop(const char* text, std::size_t length) {
  // An empty separator would print as a zero byte, and a longer one would
  // be cut to its first byte, half a character in a multi-byte encoding.
  if (text == nullptr || length != 1 || text[0] == '\0') return '.';
  return text[0];
}

}  // namespace judgekit::platform
