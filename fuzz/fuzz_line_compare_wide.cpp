// linecheck's in-place comparison on blocks of 64 bytes, where its vector
// paths run (windows of 32 bytes, runs of spaces and line ends that cross a
// block's end), against the line-by-line reference. The input is one file;
// its first byte says how the other is made from it: line ends changed, spaces
// put before them, one byte changed, the whole repeated; so that most pairs
// are equal lines in unequal bytes, the case those paths are for.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "judgekit/in_stream.h"
#include "line_compare.h"
#include "recording_platform.h"
#include "reference_compare.h"

using namespace judgekit;

namespace {

struct Outcome {
  int code;
  std::string standardOutput;
};

Outcome Run(void (*routine)(), const std::string& output, const std::string& answer) {
  testing::ResetLibrary();
  OutputStream.Open(output, RoleOutput);
  AnswerStream.Open(answer, RoleAnswer);
  int code = testing::RunToExit(routine);
  return {code, testing::Recorded.standardOutput};
}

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
  static_assert(BlockSize == 64, "build this target with blocks of 64 bytes");
  if (size < 1) return 0;
  unsigned control = data[0];
  std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string answerBytes = content, outputBytes = Transformed(control, content);
  for (unsigned more = 1 + (control >> 7); more > 0; --more) {
    answerBytes += content;
    outputBytes += Transformed(control, content);
  }
  std::string output = fuzzing::ScratchPath("output"), answer = fuzzing::ScratchPath("answer");
  fuzzing::WriteWhole(output, outputBytes);
  fuzzing::WriteWhole(answer, answerBytes);
  Outcome expected = Run(testing::ReferenceCompare, output, answer);
  Outcome got = Run(linecheck::CompareLines, output, answer);
  FUZZ_CHECK(got.code == expected.code && got.standardOutput == expected.standardOutput,
             "line comparison: %s\nreference: %s", got.standardOutput.c_str(), expected.standardOutput.c_str());
  return 0;
}
