// Windows console: standard output as bytes, the console attribute, the tone.
#include <windows.h>

#include <cstring>

#include "platform.h"
#include "standard_output.h"

namespace judgekit::platform {
namespace {

// WriteFile on the handle itself: no C run-time text mode to turn LF into
// CR LF. Buffered unless standard output is a console.
char OutBuffer[1 << 16];
std::size_t OutUsed = 0;
int OutIsConsole = -1;  // unknown until the first write

void WriteAll(const char* data, std::size_t length) {
  HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) return;  // no standard output: text is lost
  while (length > 0) {
    DWORD piece = length > (1u << 30) ? (1u << 30) : static_cast<DWORD>(length);
    DWORD put = 0;
    if (!::WriteFile(out, data, piece, &put, nullptr) || put == 0) return;
    data += put;
    length -= put;
  }
}

}  // namespace

void FlushStandardOutput() {
  WriteAll(OutBuffer, OutUsed);
  OutUsed = 0;
}

void WriteStandardOutput(std::string_view bytes) {
  if (OutIsConsole < 0) {
    DWORD mode;
    OutIsConsole = ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) ? 1 : 0;
  }
  if (OutIsConsole == 1 || bytes.size() > sizeof OutBuffer) {
    FlushStandardOutput();
    WriteAll(bytes.data(), bytes.size());
    return;
  }
  if (bytes.size() > sizeof OutBuffer - OutUsed) FlushStandardOutput();
  std::memcpy(OutBuffer + OutUsed, bytes.data(), bytes.size());
  OutUsed += bytes.size();
}

void SetConsoleAttribute(std::uint16_t attribute) {
  // Each colour must cover exactly the text written under it.
  FlushStandardOutput();
  ::SetConsoleTextAttribute(::GetStdHandle(STD_OUTPUT_HANDLE), attribute);
}

void SoundTone(unsigned frequency, unsigned milliseconds) { ::Beep(frequency, milliseconds); }

}  // namespace judgekit::platform
