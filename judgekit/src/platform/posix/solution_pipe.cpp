// POSIX: the stream an interactor writes to the solution, a pipe or FIFO.
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "platform/platform.h"

namespace judgekit::platform {

std::intptr_t StandardOutputHandle() { return STDOUT_FILENO; }

bool OpenWriteEnd(const std::string& name, std::intptr_t& handle) {
  int fd;
  do fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  handle = fd;
  return true;
}

WriteOutcome WriteToPipe(std::intptr_t handle, const char* data, std::size_t length) {
  int fd = static_cast<int>(handle);
  while (length > 0) {
    ssize_t put = ::write(fd, data, length);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && errno == EPIPE) return WriteOutcome::ReaderGone;
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Left non-blocking by whoever started us: wait for room.
      pollfd out{fd, POLLOUT, 0};
      if (::poll(&out, 1, -1) < 0 && errno != EINTR) return WriteOutcome::Failed;
      continue;
    }
    if (put <= 0) return WriteOutcome::Failed;
    data += put;
    length -= static_cast<std::size_t>(put);
  }
  return WriteOutcome::Written;
}

}  // namespace judgekit::platform
