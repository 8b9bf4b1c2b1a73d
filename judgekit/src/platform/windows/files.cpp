// Windows files: the streams' input files and the report file.
#include <windows.h>

#include "platform/platform.h"

namespace judgekit::platform {
namespace {

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Only a shortage or a failing device is the set-up's fault; every other
// error (missing, a bad name, access denied, a sharing violation, and
// anything unforeseen) means the file is not there to be read.
OpenOutcome Classify(DWORD error) {
  switch (error) {
    case ERROR_TOO_MANY_OPEN_FILES:
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
    case ERROR_NO_SYSTEM_RESOURCES:
    case ERROR_NONPAGED_SYSTEM_RESOURCES:
    case ERROR_PAGED_SYSTEM_RESOURCES:
    case ERROR_WORKING_SET_QUOTA:
    case ERROR_PAGEFILE_QUOTA:
    case ERROR_COMMITMENT_LIMIT:
    case ERROR_IO_DEVICE: return OpenOutcome::Failed;
    default: return OpenOutcome::NotFound;
  }
}

}  // namespace

// Opening a pipe never waits on Windows: there is nothing to choose.
OpenOutcome OpenInputFile(const std::string& name, bool, InputFile& file) {
  // Read access only, so a read-only file is read; sharing both reading and
  // writing, so a file another process holds open that way is still read.
  HANDLE handle = ::CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return Classify(::GetLastError());
  BY_HANDLE_FILE_INFORMATION information;
  DWORD type = ::GetFileType(handle);
  if (type == FILE_TYPE_DISK) {
    LARGE_INTEGER size;
    if (!::GetFileInformationByHandle(handle, &information) || !::GetFileSizeEx(handle, &size)) {
      DWORD error = ::GetLastError();
      ::CloseHandle(handle);
      return Classify(error);
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      ::CloseHandle(handle);
      return OpenOutcome::NotFound;
    }
    file.sized = true;
    file.size = static_cast<std::uint64_t>(size.QuadPart);
  } else {
    // Pipes and character devices have no size: read until ReadFile says so.
    file.sized = false;
    file.size = 0;
  }
  file.handle = reinterpret_cast<std::intptr_t>(handle);
  return OpenOutcome::Opened;
}

OpenOutcome OpenStandardInput(InputFile& file) {
  HANDLE standard = ::GetStdHandle(STD_INPUT_HANDLE);
  if (standard == nullptr || standard == INVALID_HANDLE_VALUE) return OpenOutcome::NotFound;
  DWORD type = ::GetFileType(standard);
  // Consoles and devices (NUL) are refused: no checker may wait on a keyboard.
  if (type != FILE_TYPE_DISK && type != FILE_TYPE_PIPE) return OpenOutcome::NotFound;
  // A handle of our own, so that closing the stream leaves standard input be.
  HANDLE process = ::GetCurrentProcess();
  HANDLE handle;
  if (!::DuplicateHandle(process, standard, process, &handle, 0, FALSE, DUPLICATE_SAME_ACCESS))
    return Classify(::GetLastError());
  file.sized = false;
  file.size = 0;
  if (type == FILE_TYPE_DISK) {
    // The duplicate shares the file pointer: rewound, a redirected file is read whole.
    LARGE_INTEGER size, zero{};
    if (!::GetFileSizeEx(handle, &size) || !::SetFilePointerEx(handle, zero, nullptr, FILE_BEGIN)) {
      DWORD error = ::GetLastError();
      ::CloseHandle(handle);
      return Classify(error);
    }
    // A closed standard input can still look like a disk file (wine gives a
    // process started with descriptor 0 closed one): only a read tells, and
    // one that fails, not at the end, is no file to judge.
    unsigned char first;
    DWORD got = 0;
    if (!::ReadFile(handle, &first, 1, &got, nullptr)) {
      DWORD error = ::GetLastError();
      if (error != ERROR_HANDLE_EOF) {
        ::CloseHandle(handle);
        return error == ERROR_INVALID_FUNCTION || error == ERROR_INVALID_HANDLE ? OpenOutcome::NotFound
                                                                                 : Classify(error);
      }
    }
    if (!::SetFilePointerEx(handle, zero, nullptr, FILE_BEGIN)) {
      DWORD error = ::GetLastError();
      ::CloseHandle(handle);
      return Classify(error);
    }
    file.sized = true;
    file.size = static_cast<std::uint64_t>(size.QuadPart);
  }
  file.handle = reinterpret_cast<std::intptr_t>(handle);
  return OpenOutcome::Opened;
}

std::ptrdiff_t ReadInputFile(std::intptr_t handle, unsigned char* buffer, std::size_t capacity) {
  DWORD got = 0;
  if (::ReadFile(AsHandle(handle), buffer, static_cast<DWORD>(capacity), &got, nullptr)) return got;
  // A broken pipe is how a pipe's writer ends its data; anything else failed.
  DWORD error = ::GetLastError();
  return error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF ? 0 : -1;
}

bool ReadInputFileAt(std::intptr_t handle, std::uint64_t offset, unsigned char* buffer, std::size_t length) {
  // A positioned read on a synchronous handle moves the file pointer too;
  // the stream's sequential reading must carry on where it was.
  LARGE_INTEGER zero{}, current;
  if (!::SetFilePointerEx(AsHandle(handle), zero, &current, FILE_CURRENT)) return false;
  bool ok = true;
  while (ok && length > 0) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD piece = length > (1u << 30) ? (1u << 30) : static_cast<DWORD>(length);
    DWORD got = 0;
    ok = ::ReadFile(AsHandle(handle), buffer, piece, &got, &at) && got > 0;
    buffer += got;
    offset += got;
    length -= got;
  }
  ::SetFilePointerEx(AsHandle(handle), current, nullptr, FILE_BEGIN);
  return ok;
}

void CloseInputFile(std::intptr_t handle) { ::CloseHandle(AsHandle(handle)); }

bool IdentifyFile(std::intptr_t handle, FileIdentity& identity) {
  BY_HANDLE_FILE_INFORMATION information;
  if (::GetFileType(AsHandle(handle)) != FILE_TYPE_DISK ||
      !::GetFileInformationByHandle(AsHandle(handle), &information))
    return false;
  identity.device = information.dwVolumeSerialNumber;
  identity.index = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
  return true;
}

bool IdentifyNamedFile(const std::string& name, FileIdentity& identity) {
  // No access asked for: only the file's information is read, and no share
  // mode another holder set can refuse it.
  HANDLE handle = ::CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  bool known = IdentifyFile(reinterpret_cast<std::intptr_t>(handle), identity);
  ::CloseHandle(handle);
  return known;
}

bool IdentifyStandardInput(FileIdentity& identity) {
  HANDLE standard = ::GetStdHandle(STD_INPUT_HANDLE);
  if (standard == nullptr || standard == INVALID_HANDLE_VALUE) return false;
  return IdentifyFile(reinterpret_cast<std::intptr_t>(standard), identity);
}

bool IsPathSeparator(char byte) { return byte == '/' || byte == '\\'; }

bool OpenReportFile(const std::string& name, std::intptr_t& handle) {
  // OPEN_ALWAYS rather than CREATE_ALWAYS: nothing is cut before the caller
  // has compared the file with the streams. FILE_READ_ATTRIBUTES is what
  // GetFileInformationByHandle needs; it takes no part in sharing. Sharing
  // reading only, so a second writer (another run) cannot open the file.
  HANDLE opened = ::CreateFileA(name.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return false;
  handle = reinterpret_cast<std::intptr_t>(opened);
  return true;
}

bool EndReportFile(std::intptr_t handle) {
  // The end goes where the writing stopped. Devices (NUL) have no end to set.
  if (::GetFileType(AsHandle(handle)) != FILE_TYPE_DISK) return true;
  return ::SetEndOfFile(AsHandle(handle)) != 0;
}

bool WriteReportFile(std::intptr_t handle, const char* data, std::size_t length) {
  while (length > 0) {
    DWORD piece = length > (1u << 30) ? (1u << 30) : static_cast<DWORD>(length);
    DWORD put = 0;
    if (!::WriteFile(AsHandle(handle), data, piece, &put, nullptr) || put == 0) return false;
    data += put;
    length -= put;
  }
  return true;
}

bool CloseReportFile(std::intptr_t handle) { return ::CloseHandle(AsHandle(handle)) != 0; }

bool MoveReportFileToEnd(std::intptr_t handle) {
  LARGE_INTEGER none{};
  return ::SetFilePointerEx(AsHandle(handle), none, nullptr, FILE_END) != 0;
}

}  // namespace judgekit::platform
