// POSIX process: arguments from argv, standard output, and exit.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform.h"

namespace judgekit::platform {
namespace {

int ArgCount = 0;
char** ArgVector = nullptr;

// Standard output is buffered unless it is a terminal; the exit sequence
// delivers what is left.
char OutBuffer[1 << 16];
std::size_t OutUsed = 0;
int OutIsTerminal = -1;  // unknown until the first write

void WriteAll(const char* data, std::size_t length) {
  while (length > 0) {
    ssize_t put = ::write(STDOUT_FILENO, data, length);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;  // closed, full, or a broken pipe: the text is lost
    data += put;
    length -= static_cast<std::size_t>(put);
  }
}

void FlushOut() {
  WriteAll(OutBuffer, OutUsed);
  OutUsed = 0;
}

}  // namespace

void InitProcess(int argc, char** argv) {
  ArgCount = argc > 0 ? argc - 1 : 0;
  ArgVector = argv;
  // A reader that went away must not kill the checker before it reports.
  std::signal(SIGPIPE, SIG_IGN);
  // With a standard descriptor closed, the next open() would take its number
  // and the report file would receive what was meant for standard output.
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      int null = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
      if (null >= 0 && null != fd) {
        ::dup2(null, fd);
        ::close(null);
      }
    }
  }
}

int ArgumentCount() { return ArgCount; }

std::string Argument(int index) { return std::string(ArgVector[index]); }

void WriteStandardOutput(std::string_view bytes) {
  if (OutIsTerminal < 0) OutIsTerminal = ::isatty(STDOUT_FILENO) ? 1 : 0;
  if (OutIsTerminal == 1 || bytes.size() > sizeof OutBuffer) {
    FlushOut();
    WriteAll(bytes.data(), bytes.size());
    return;
  }
  if (bytes.size() > sizeof OutBuffer - OutUsed) FlushOut();
  std::memcpy(OutBuffer + OutUsed, bytes.data(), bytes.size());
  OutUsed += bytes.size();
}

void EndProcess(int exitCode) {
  FlushOut();
  // Everything the checker owns is released by the process's end; skipping
  // the C++ run-time's exit handlers keeps the exit fast and predictable.
  ::_exit(exitCode);
}

}  // namespace judgekit::platform
