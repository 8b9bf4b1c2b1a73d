// POSIX process: arguments from argv, safe standard descriptors, and exit.
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/platform.h"

namespace judgekit::platform {
namespace {

int ArgCount = 0;
char** ArgVector = nullptr;

}  // namespace

void InitProcess(int argc, char** argv) {
  ArgCount = argc > 0 ? argc - 1 : 0;
  ArgVector = argv;
  // A reader that went away must not kill the checker before it reports.
  std::signal(SIGPIPE, SIG_IGN);
  // Nor may a file-size limit: the write beyond it fails with EFBIG instead,
  // and a report cut short ends as a FAIL like any other failed write.
  std::signal(SIGXFSZ, SIG_IGN);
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

void ExitImmediately(int exitCode) {
  // Everything the checker owns is released by the process's end; skipping
  // the C++ run-time's exit handlers keeps the exit fast and predictable.
  ::_exit(exitCode);
}

}  // namespace judgekit::platform
