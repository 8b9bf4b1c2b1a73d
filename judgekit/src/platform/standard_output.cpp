// Standard output for every platform: buffered unless it is interactive, so a
// verdict normally leaves in one write; the exit delivers what is left.
#include <cstring>

#include "platform/platform.h"

namespace judgekit::platform {
namespace {

char OutBuffer[1 << 16];
std::size_t OutUsed = 0;
int OutIsInteractive = -1;  // unknown until the first write
bool OutFailed = false;

void Deliver(const char* data, std::size_t length) {
  if (!WriteStandardOutputRaw(data, length)) OutFailed = true;
}

}  // namespace

void FlushStandardOutput() {
  // Closed, full, or a broken pipe: the text is lost, the verdict is not.
  if (OutUsed > 0) Deliver(OutBuffer, OutUsed);
  OutUsed = 0;
}

bool StandardOutputDelivered() {
  FlushStandardOutput();
  return !OutFailed;
}

void WriteStandardOutput(std::string_view bytes) {
  if (OutIsInteractive < 0) OutIsInteractive = StandardOutputIsInteractive() ? 1 : 0;
  if (OutIsInteractive == 1 || bytes.size() > sizeof OutBuffer) {
    FlushStandardOutput();
    Deliver(bytes.data(), bytes.size());
    return;
  }
  if (bytes.size() > sizeof OutBuffer - OutUsed) FlushStandardOutput();
  std::memcpy(OutBuffer + OutUsed, bytes.data(), bytes.size());
  OutUsed += bytes.size();
}

void EndProcess(int exitCode) {
  FlushStandardOutput();
  ExitImmediately(exitCode);
}

}  // namespace judgekit::platform
