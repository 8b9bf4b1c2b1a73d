// Windows console: standard output as bytes, the console attribute, the tone.
#include <windows.h>

#include "platform/platform.h"

namespace judgekit::platform {

bool StandardOutputIsInteractive() {
  DWORD mode;
  return ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

bool WriteStandardOutputRaw(const char* data, std::size_t length) {
  // WriteFile on the handle itself: no C run-time text mode to turn LF into
  // CR LF.
  HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) return false;
  while (length > 0) {
    DWORD piece = length > (1u << 30) ? (1u << 30) : static_cast<DWORD>(length);
    DWORD put = 0;
    if (!::WriteFile(out, data, piece, &put, nullptr) || put == 0) return false;
    data += put;
    length -= put;
  }
  return true;
}

bool WriteStandardErrorRaw(const char* data, std::size_t length) {
  HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
  if (error == nullptr || error == INVALID_HANDLE_VALUE) return false;
  while (length > 0) {
    DWORD piece = length > (1u << 30) ? (1u << 30) : static_cast<DWORD>(length);
    DWORD put = 0;
    if (!::WriteFile(error, data, piece, &put, nullptr) || put == 0) return false;
    data += put;
    length -= put;
  }
  return true;
}

void SetConsoleAttribute(std::uint16_t attribute) {
  // Each colour must cover exactly the text written under it.
  FlushStandardOutput();
  ::SetConsoleTextAttribute(::GetStdHandle(STD_OUTPUT_HANDLE), attribute);
}

void SoundTone(unsigned frequency, unsigned milliseconds) { ::Beep(frequency, milliseconds); }

}  // namespace judgekit::platform
