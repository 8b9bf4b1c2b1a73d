// Windows: the stream an interactor writes to the solution, a pipe.
#include <windows.h>

#include "platform/platform.h"

namespace judgekit::platform {

std::intptr_t StandardOutputHandle() {
  return reinterpret_cast<std::intptr_t>(::GetStdHandle(STD_OUTPUT_HANDLE));
}

bool OpenWriteEnd(const std::string& name, std::intptr_t& handle) {
  HANDLE opened = ::CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return false;
  handle = reinterpret_cast<std::intptr_t>(opened);
  return true;
}

WriteOutcome WriteToPipe(std::intptr_t handle, const char* data, std::size_t length) {
  HANDLE target = reinterpret_cast<HANDLE>(handle);
  if (target == nullptr || target == INVALID_HANDLE_VALUE) return WriteOutcome::Failed;
  while (length > 0) {
    DWORD piece = length > (1u << 30) ? (1u << 30) : static_cast<DWORD>(length);
    DWORD put = 0;
    if (!::WriteFile(target, data, piece, &put, nullptr)) {
      DWORD error = ::GetLastError();
      // A pipe whose reader is gone: ERROR_NO_DATA for an anonymous pipe,
      // ERROR_PIPE_NOT_CONNECTED for a named one (and under wine).
      if (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED)
        return WriteOutcome::ReaderGone;
      return WriteOutcome::Failed;
    }
    if (put == 0) return WriteOutcome::Failed;
    data += put;
    length -= put;
  }
  return WriteOutcome::Written;
}

}  // namespace judgekit::platform
