// Windows files: the streams' input files and the report file.
#include <windows.h>

#include "platform/platform.h"

namespace judgekit::platform {
namespace {

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

bool OpenInputFile(const std::string& name, InputFile& file) {
  // Read access only, so a read-only file is read; sharing both reading and
  // writing, so a file another process holds open that way is still read.
  HANDLE handle = ::CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION information;
  DWORD type = ::GetFileType(handle);
  if (type == FILE_TYPE_DISK) {
    LARGE_INTEGER size;
    if (!::GetFileInformationByHandle(handle, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !::GetFileSizeEx(handle, &size)) {
      ::CloseHandle(handle);
      return false;
    }
    file.sized = true;
    file.size = static_cast<std::uint64_t>(size.QuadPart);
  } else {
    // Pipes and character devices have no size: read until ReadFile says so.
    file.sized = false;
    file.size = 0;
  }
  file.handle = reinterpret_cast<std::intptr_t>(handle);
  return true;
}

std::ptrdiff_t ReadInputFile(std::intptr_t handle, unsigned char* buffer, std::size_t capacity) {
  DWORD got = 0;
  if (::ReadFile(AsHandle(handle), buffer, static_cast<DWORD>(capacity), &got, nullptr)) return got;
  // A broken pipe is how a pipe's writer ends its data; anything else failed.
  DWORD error = ::GetLastError();
  return error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF ? 0 : -1;
}

bool ReadInputFileAt(std::intptr_t handle, std::uint64_t offset, unsigned char* buffer,
                     std::size_t length) {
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

bool CreateReportFile(const std::string& name, std::intptr_t& handle) {
  HANDLE created = ::CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  if (created == INVALID_HANDLE_VALUE) return false;
  handle = reinterpret_cast<std::intptr_t>(created);
  return true;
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

}  // namespace judgekit::platform
