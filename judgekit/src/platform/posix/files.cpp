// POSIX files: the streams' input files and the report file.
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"

namespace judgekit::platform {

namespace {

// Only a shortage or a failing device is the set-up's fault; every other
// error (missing, a directory, a bad name, permissions, and anything
// unforeseen) means the file is not there to be read.
OpenOutcome Classify(int error) {
  switch (error) {
    case EMFILE:
    case ENFILE:
    case ENOMEM:
    case EIO: return OpenOutcome::Failed;
    default: return OpenOutcome::NotFound;
  }
}

}  // namespace

namespace {

// Takes an open descriptor as a stream's file, measured when it is regular,
// unless accept(info) refuses it (then it is not there to be read). Pipes,
// FIFOs and devices have no size: they are read until read() says so.
template <typename Accept>
OpenOutcome Adopt(int fd, InputFile& file, Accept accept) {
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    int error = errno;
    ::close(fd);
    return Classify(error);
  }
  if (!accept(info)) {
    ::close(fd);
    return OpenOutcome::NotFound;
  }
  file.handle = fd;
  file.sized = S_ISREG(info.st_mode);
  file.size = file.sized ? static_cast<std::uint64_t>(info.st_size) : 0;
  return OpenOutcome::Opened;
}

}  // namespace

OpenOutcome OpenInputFile(const std::string& name, bool waitForWriter, InputFile& file) {
  int fd;
  do fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (waitForWriter ? 0 : O_NONBLOCK));
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return Classify(errno);
  OpenOutcome outcome = Adopt(fd, file, [](const struct stat& info) { return !S_ISDIR(info.st_mode); });
  // O_NONBLOCK was for the open alone; a pipe with a writer is read to its
  // end. A regular file takes no notice of it, and is left as it is.
  if (outcome != OpenOutcome::Opened || waitForWriter || file.sized) return outcome;
  int flags = ::fcntl(fd, F_GETFL);
  if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
    int error = errno;
    ::close(fd);
    return Classify(error);
  }
  return outcome;
}

OpenOutcome OpenStandardInput(InputFile& file) {
  // A descriptor of our own, so that closing the stream leaves standard input be.
  int fd = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
  if (fd < 0) return errno == EBADF ? OpenOutcome::NotFound : Classify(errno);
  return Adopt(fd, file, [fd](const struct stat& info) {
    // InitProcess puts /dev/null in the place of a closed standard input, so
    // devices are refused with terminals. The duplicate shares the offset:
    // rewound, a redirected file is read whole.
    if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) return true;
    return S_ISREG(info.st_mode) && ::lseek(fd, 0, SEEK_SET) == 0;
  });
}

std::ptrdiff_t ReadInputFile(std::intptr_t handle, unsigned char* buffer, std::size_t capacity) {
  for (;;) {
    ssize_t got = ::read(static_cast<int>(handle), buffer, capacity);
    if (got >= 0) return got;
    if (errno != EINTR) return -1;
  }
}

bool ReadInputFileAt(std::intptr_t handle, std::uint64_t offset, unsigned char* buffer, std::size_t length) {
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

bool IdentifyFile(std::intptr_t handle, FileIdentity& identity) {
  struct stat info;
  if (::fstat(static_cast<int>(handle), &info) != 0) return false;
  identity.device = static_cast<std::uint64_t>(info.st_dev);
  identity.index = static_cast<std::uint64_t>(info.st_ino);
  return true;
}

bool IdentifyNamedFile(const std::string& name, FileIdentity& identity) {
  struct stat info;
  if (::stat(name.c_str(), &info) != 0) return false;
  identity.device = static_cast<std::uint64_t>(info.st_dev);
  identity.index = static_cast<std::uint64_t>(info.st_ino);
  return true;
}

bool IdentifyStandardInput(FileIdentity& identity) { return IdentifyFile(STDIN_FILENO, identity); }

bool IsPathSeparator(char byte) { return byte == '/'; }

bool OpenReportFile(const std::string& name, std::intptr_t& handle) {
  // No O_TRUNC: the file may turn out to be one the run reads. O_NONBLOCK so
  // that a FIFO without a reader fails (ENXIO) instead of holding up the
  // run; cleared at once but for a regular file, which takes no notice of
  // it, so that a FIFO with one is written as a file is.
  int fd;
  do fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  // Two runs given one report would otherwise cut and overwrite each other's
  // bytes; as on Windows, the second writer is refused instead. The lock
  // goes with the descriptor at close. Only regular files: a device or FIFO
  // (/dev/null for many runs at once) has no contents to keep whole.
  struct stat info;
  int locked = 0;
  if (::fstat(fd, &info) != 0) locked = -1;
  else if (S_ISREG(info.st_mode)) {
    do locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
  } else {
    int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) locked = -1;
  }
  if (locked != 0) {
    ::close(fd);
    return false;
  }
  handle = fd;
  return true;
}

bool EndReportFile(std::intptr_t handle) {
  int fd = static_cast<int>(handle);
  struct stat info;
  if (::fstat(fd, &info) != 0) return false;
  // FIFOs and devices have nothing to cut.
  if (!S_ISREG(info.st_mode)) return true;
  off_t end = ::lseek(fd, 0, SEEK_CUR);
  if (end < 0) return false;
  // A truncation costs even when it changes nothing (a fresh file).
  if (info.st_size <= end) return true;
  int result;
  do result = ::ftruncate(fd, end);
  while (result != 0 && errno == EINTR);
  return result == 0;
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

bool MoveReportFileToEnd(std::intptr_t handle) { return ::lseek(static_cast<int>(handle), 0, SEEK_END) >= 0; }

}  // namespace judgekit::platform
