// Checker for n real numbers, one per line: the input starts with n, the
// answer holds the jury's n numbers, and each line of the output must hold
// one number within 1e-6 of the jury's, absolutely or relatively.
#include <cstdint>
#include <string>
#include <vector>

#include "judgekit/judgekit.h"

using namespace judgekit;

// Longer numbers are not numbers this problem prints.
constexpr std::size_t MaxNumberLength = 100;

void Check() {
  InputStream.RequireFile();
  std::int64_t count = InputStream.ReadInteger(0, INT64_MAX);
  // The answer is read whole first: a broken one is a FAIL whatever the
  // output holds. Its count is the jury's (see integers_any_order.cpp).
  std::vector<Real80> expected;
  expected.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) expected.push_back(AnswerStream.ReadBoundedReal(MaxNumberLength));

  const Real80 eps = ParseReal("1e-6").value;
  OutputStream.strict = true;  // one number per line, nothing around it
  for (std::size_t i = 0; i < expected.size(); ++i) {
    Real80 found = OutputStream.ReadBoundedReal(MaxNumberLength);
    OutputStream.ExpectLineEnd();
    if (!WithinTolerance(expected[i], found, ToleranceAbsoluteOrRelative, eps))
      Finish(VerdictWrongAnswer, "Line " + std::to_string(i + 1) + ": expected " + FormatReal(expected[i]) +
                                     ", found " + FormatReal(found));
  }
  Finish(VerdictOk, std::to_string(count) + " numbers");
}

int main(int argc, char** argv) { RunCustomChecker(argc, argv, Check); }
