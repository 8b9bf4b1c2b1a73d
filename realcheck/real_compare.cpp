#include "real_compare.h"

#include <string>

#include "judgekit/in_stream.h"
#include "judgekit/real_printing.h"
#include "judgekit/verdicts.h"

namespace realcheck {

using namespace judgekit;

const Real80 Tolerance = Real80FromBits({false, 0x3FF1, 0xE6AFCCE1C58255B0ULL});

void CompareReals() {
  // The answer first: without a number there, the output is never looked at.
  Real80 answer = AnswerStream.ReadReal();
  Real80 output = OutputStream.ReadReal();
  // A NaN difference (two equal infinities) fails the test, so it is never accepted.
  Real80 difference = Abs(Subtract(answer, output));
  if (LessOrEqual(difference, Tolerance)) Finish(VerdictOk, FormatReal(answer));
  Finish(VerdictWrongAnswer, "Expected: " + FormatReal(answer) + ", found: " + FormatReal(output));
}

}  // namespace realcheck
