// Checker for "the numbers in any order": the input starts with a count n,
// the answer holds n integers, and the output must hold the same n
// integers, each as often as the answer does, in any order.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "judgekit/judgekit.h"

using namespace judgekit;

// The input is the jury's and checked before the contest: its count is taken
// as it is. A broken one ends the run as a FAIL, through the exception (or
// the memory) that reserve runs out of.
std::vector<std::int64_t> ReadSorted(InStream& stream, std::int64_t count) {
  std::vector<std::int64_t> values;
  values.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) values.push_back(stream.ReadInteger(INT64_MIN, INT64_MAX));
  std::sort(values.begin(), values.end());
  return values;
}

void Check() {
  InputStream.RequireFile();
  std::int64_t count = InputStream.ReadInteger(0, INT64_MAX);
  std::vector<std::int64_t> expected = ReadSorted(AnswerStream, count);
  std::vector<std::int64_t> found = ReadSorted(OutputStream, count);
  if (found == expected) Finish(VerdictOk, std::to_string(count) + " integers");
  // The smaller value at the first difference is held more often by one side.
  auto [inExpected, inFound] = std::mismatch(expected.begin(), expected.end(), found.begin());
  std::int64_t value = std::min(*inExpected, *inFound);
  auto times = [value](const std::vector<std::int64_t>& values) {
    auto [first, last] = std::equal_range(values.begin(), values.end(), value);
    return std::to_string(last - first);
  };
  Finish(VerdictWrongAnswer, std::to_string(value) + " appears " + times(found) + " times in the output, " +
                                 times(expected) + " times in the answer");
}

int main(int argc, char** argv) { RunCustomChecker(argc, argv, Check); }
