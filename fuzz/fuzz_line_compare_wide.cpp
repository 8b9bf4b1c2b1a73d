// linecheck's in-place comparison on blocks of 64 bytes, where its vector
// paths run (windows of 32 bytes, runs of spaces and line ends that cross a
// block's end), against the line-by-line reference; built again on blocks of
// 256 bytes (fuzz_line_compare_windows), where the windows of 64 run too. The input is one file;
// its first byte says how the other is made from it: line ends changed, spaces
// put before them, one byte changed, the whole repeated; so that most pairs
// are equal lines in unequal bytes, the case those paths are for.
#include <cstdint>
#include <string>

#include "judgekit/in_stream.h"
#include "line_compare_check.h"
#include "streams/stream_internals.h"

using namespace judgekit;

namespace {

// The other file: each LF as CR LF (bit 0) or CR (bit 1), with bits 4..6
// spaces before it (bit 2); one byte changed (bit 3); the whole repeated
// 1 + bit 7 times more than once.
std::string Transformed(unsigned control, const std::string& content) {
  std::string other;
  for (char byte : content) {
    if (byte == '\n') {
      if (control & 4) other.append((control >> 4) & 7, ' ');
      if (control & 1) other += "\r\n";
      else if (control & 2) other += '\r';
      else other += '\n';
    } else {
      other += byte;
    }
  }
  if ((control & 8) && !other.empty()) other[(control * 7919u) % other.size()] ^= 1;
  return other;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static_assert(BlockSize == 64 || BlockSize == 256, "build this target with blocks of 64 or 256 bytes");
  if (size < 1) return 0;
  unsigned control = data[0];
  std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string answerBytes = content, outputBytes = Transformed(control, content);
  for (unsigned more = 1 + (control >> 7); more > 0; --more) {
    answerBytes += content;
    outputBytes += Transformed(control, content);
  }
  fuzzing::CheckLineComparison(outputBytes, answerBytes);
  return 0;
}
