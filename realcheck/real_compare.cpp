#include "real_compare.h"

#include <string>

#include "judgekit/in_stream.h"
#include "judgekit/real_printing.h"
#include "judgekit/verdicts.h"

namespace realcheck {

using namespace judgekit;

const Real80 Tolerance = Real80FromBits({false, 0x3FF1, 0xE6AFCCE1C58255B0ULL});

namespace {

bool IsBlank(unsigned char byte) { return byte == 9 || byte == 10 || byte == 13 || byte == 32; }

// Passes the blanks the two streams have in common at their cursors; false
// when one has a blank where the other has another byte or none.
bool SameBlanks(InStream& output, InStream& answer) {
  while (IsBlank(output.Current()) || IsBlank(answer.Current())) {
    if (output.Current() != answer.Current()) return false;
    output.Advance();
    answer.Advance();
  }
  return true;
}

}  // namespace

void CompareReals(const FloatTolerance& tolerance, bool spaceChangeSensitive) {
  if (!tolerance.absolute && !tolerance.relative && !spaceChangeSensitive) CompareReals();
  bool sameBefore = !spaceChangeSensitive || SameBlanks(OutputStream, AnswerStream);
  Real80 answer = AnswerStream.ReadReal();
  Real80 output = OutputStream.ReadReal();
  bool within = tolerance.absolute || tolerance.relative
                    ? WithinFloatTolerance(answer, output, tolerance)
                    : LessOrEqual(Abs(Subtract(answer, output)), Tolerance);
  if (!within) Finish(VerdictWrongAnswer, "Expected: " + FormatReal(answer) + ", found: " + FormatReal(output));
  if (!sameBefore) Finish(VerdictWrongAnswer, "Spaces or line ends differ before the number");
  if (spaceChangeSensitive && !SameBlanks(OutputStream, AnswerStream))
    Finish(VerdictWrongAnswer, "Spaces or line ends differ after the number");
  Finish(VerdictOk, FormatReal(answer));
}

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
