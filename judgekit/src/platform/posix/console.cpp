// POSIX console: standard output as raw bytes. There are no console
// attributes or tones to drive, and nothing may stand in their place.
#include <cerrno>
#include <unistd.h>

#include "platform/platform.h"

namespace judgekit::platform {

bool StandardOutputIsInteractive() { return ::isatty(STDOUT_FILENO) == 1; }

bool WriteStandardOutputRaw(const char* data, std::size_t length) {
  while (length > 0) {
    ssize_t put = ::write(STDOUT_FILENO, data, length);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    length -= static_cast<std::size_t>(put);
  }
  return true;
}

void SetConsoleAttribute(std::uint16_t) {}
void SoundTone(unsigned, unsigned) {}

}  // namespace judgekit::platform
