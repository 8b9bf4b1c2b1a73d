// POSIX console: standard output as raw bytes. There are no console
// attributes or tones to drive, and nothing may stand in their place.
#include <cerrno>
#include <poll.h>
#include <unistd.h>

#include "platform/platform.h"

namespace judgekit::platform {

bool StandardOutputIsInteractive() { return ::isatty(STDOUT_FILENO) == 1; }

namespace {

// Standard output and standard error often share one pipe, so both wait alike.
bool WriteAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    ssize_t put = ::write(fd, data, length);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Left non-blocking by whoever started us, and full: wait until the
      // reader makes room. A reader that is gone shows as an error on the
      // next write.
      pollfd out{fd, POLLOUT, 0};
      if (::poll(&out, 1, -1) < 0 && errno != EINTR) return false;
      continue;
    }
    if (put <= 0) return false;
    data += put;
    length -= static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace

bool WriteStandardOutputRaw(const char* data, std::size_t length) {
  return WriteAll(STDOUT_FILENO, data, length);
}

bool WriteStandardErrorRaw(const char* data, std::size_t length) {
  return WriteAll(STDERR_FILENO, data, length);
}

void SetConsoleAttribute(std::uint16_t) {}
void SoundTone(unsigned, unsigned) {}

}  // namespace judgekit::platform
