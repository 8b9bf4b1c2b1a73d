// Windows console: standard output as bytes, the console attribute, the tone.
#include <windows.h>

#include "platform/platform.h"

namespace judgekit::platform {

bool StandardOutputIsInteractive() {
  DWORD mode;
  return ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

namespace {

// WriteFile on the handle itself: no C run-time text mode to turn LF into
// CR LF.
bool WriteAll(DWORD which, const char* data, std::size_t length) {
  HANDLE handle = ::GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  while (length > 0) {
    DWORD piece = length > (1u << 30) ? (1u << 30) : static_cast<DWORD>(length);
    DWORD put = 0;
    if (!::WriteFile(handle, data, piece, &put, nullptr) || put == 0) return false;
    data += put;
    length -= put;
  }
  return true;
}

}  // namespace

bool WriteStandardOutputRaw(const char* data, std::size_t length) {
  return WriteAll(STD_OUTPUT_HANDLE, data, length);
}

bool WriteStandardErrorRaw(const char* data, std::size_t length) {
  return WriteAll(STD_ERROR_HANDLE, data, length);
}

void SetConsoleAttribute(std::uint16_t attribute) {
  // Each colour must cover exactly the text written under it.
  FlushStandardOutput();
  ::SetConsoleTextAttribute(::GetStdHandle(STD_OUTPUT_HANDLE), attribute);
}

void SoundTone(unsigned frequency, unsigned milliseconds) { ::Beep(frequency, milliseconds); }

}  // namespace judgekit::platform
