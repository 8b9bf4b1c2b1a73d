// linecheck's in-place comparison on blocks of 64 bytes, where its vector
// paths run (windows of 32 bytes, runs of spaces and line ends that cross a
// block's end), against the line-by-line reference; built again on blocks of
// 256 bytes (fuzz_line_compare_windows), where the windows of 64 run too, and on
// blocks of 4096 (fuzz_line_compare_packed), where the packed pass runs for
// many windows. The input is one file; its first byte says how the other is
// made from it: line ends changed, spaces put before them, one byte changed,
// the whole repeated; so that most pairs are equal lines in unequal bytes, the
// case those paths are for. Its second byte: the vector tier the comparison
// may use (bits 0 and 1: every tier the processor has, AVX2 at most, the
// baseline), and whether the two files change roles (bit 2).
#include <cstdint>
#include <string>
#include <utility>

#include "judgekit/in_stream.h"
#include "line_compare.h"
#include "line_compare_check.h"
#include "streams/stream_internals.h"

using namespace judgekit;

namespace {

// The other file: each LF as CR LF (bit 0) or CR (bit 1), with bits 4..6
// spaces before it (bit 2; seven: 100, more than a window of 64 holds); one
// byte changed (bit 3); the whole repeated 1 + bit 7 times more than once.
std::string Transformed(unsigned control, const std::string& content) {
  std::string other;
  const unsigned spaces = (control >> 4) & 7;
  for (char byte : content) {
    if (byte == '\n') {
      if (control & 4) other.append(spaces == 7 ? 100 : spaces, ' ');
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
  static_assert(BlockSize == 64 || BlockSize == 256 || BlockSize == 4096,
                "build this target with blocks of 64, 256 or 4096 bytes");
  if (size < 2) return 0;
  unsigned control = data[0], tiers = data[1];
  std::string content(reinterpret_cast<const char*>(data) + 2, size - 2);
  std::string answerBytes = content, outputBytes = Transformed(control, content);
  for (unsigned more = 1 + (control >> 7); more > 0; --more) {
    answerBytes += content;
    outputBytes += Transformed(control, content);
  }
  if (tiers & 4) std::swap(outputBytes, answerBytes);
  linecheck::WideVectorsAllowed = (tiers & 3) < 2;
  linecheck::Avx512Allowed = (tiers & 3) == 0;
  fuzzing::CheckLineComparison(outputBytes, answerBytes);
  linecheck::WideVectorsAllowed = linecheck::Avx512Allowed = true;
  return 0;
}
