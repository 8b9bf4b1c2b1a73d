// POSIX files: the streams' input files and the report file.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"

namespace judgekit::platform {

bool OpenInputFile(const std::string& name, InputFile& file) {
  int fd;
  do fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  struct stat info;
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return false;
  }
  file.handle = fd;
  // Pipes, FIFOs and devices have no size: they are read until read() says so.
  file.sized = S_ISREG(info.st_mode);
  file.size = file.sized ? static_cast<std::uint64_t>(info.st_size) : 0;
  return true;
}

std::ptrdiff_t ReadInputFile(std::intptr_t handle, unsigned char* buffer, std::size_t capacity) {
  for (;;) {
    ssize_t got = ::read(static_cast<int>(handle), buffer, capacity);
    if (got >= 0) return got;
    if (errno != EINTR) return -1;
  }
}

bool ReadInputFileAt(std::intptr_t handle, std::uint64_t offset, unsigned char* buffer,
                     std::size_t length) {
  while (length > 0) {
    ssize_t got = ::pread(static_cast<int>(handle), buffer, length, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    buffer += got;
    offset += static_cast<std::uint64_t>(got);
    length -= static_cast<std::size_t>(got);
  }
  return true;
}

void CloseInputFile(std::intptr_t handle) { ::close(static_cast<int>(handle)); }

bool CreateReportFile(const std::string& name, std::intptr_t& handle) {
  int fd;
  do fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  handle = fd;
  return true;
}

bool WriteReportFile(std::intptr_t handle, const char* data, std::size_t length) {
  while (length > 0) {
    ssize_t put = ::write(static_cast<int>(handle), data, length);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    length -= static_cast<std::size_t>(put);
  }
  return true;
}

bool CloseReportFile(std::intptr_t handle) {
  // A failed close may mean lost data (NFS, quota); EINTR must not be retried
  // on Linux, the descriptor is gone either way.
  return ::close(static_cast<int>(handle)) == 0;
}

}  // namespace judgekit::platform
