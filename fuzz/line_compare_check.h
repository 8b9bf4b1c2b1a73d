// The property both comparison fuzzers check: linecheck's in-place
// comparison gives the line-by-line reference's exit code and output.
#pragma once

#include <string>

#include "fuzz_support.h"
#include "judgekit/in_stream.h"
#include "line_compare.h"
#include "recording_platform.h"
#include "reference_compare.h"

namespace judgekit::fuzzing {

struct Outcome {
  int code;
  std::string standardOutput;
};

// Both runs go through the same global streams and the same recording, so each begins with a reset
// and reopens its files from the first byte.
inline Outcome Run(void (*routine)(), const std::string& output, const std::string& answer) {
  testing::ResetLibrary();
  OutputStream.Open(output, RoleOutput);
  AnswerStream.Open(answer, RoleAnswer);
  int code = testing::RunToExit(routine);
  // The outcome keeps its own copy of the text, since the next run resets the recording before the
  // two are compared.
  return {code, testing::Recorded.standardOutput};
}

inline void CheckLineComparison(const std::string& outputBytes, const std::string& answerBytes) {
  // The names are the same on every call, so each pair of files overwrites the last.
  std::string output = ScratchPath("output"), answer = ScratchPath("answer");
  WriteWhole(output, outputBytes);
  WriteWhole(answer, answerBytes);
  Outcome expected = Run(testing::ReferenceCompare, output, answer);
  Outcome got = Run(linecheck::CompareLines, output, answer);
  // Equal exit codes are not enough: a different message under the same code also aborts.
  FUZZ_CHECK(got.code == expected.code && got.standardOutput == expected.standardOutput,
             "line comparison: %s\nreference: %s", got.standardOutput.c_str(),
             expected.standardOutput.c_str());
}

}  // namespace judgekit::fuzzing
