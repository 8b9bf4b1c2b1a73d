// tokencheck with a setting none of its programs has: tokens compared up to
// letter case, and every answer token that is a number compared as one,
// within 0.001 absolute only. (Tokens here end at the library's blanks:
// space, tab, CR and LF.)
#include <string>

#include "judgekit/judgekit.h"

using namespace judgekit;

namespace {

bool SameUpToCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y && !((x | 32) == (y | 32) && (x | 32) >= 'a' && (x | 32) <= 'z')) return false;
  }
  return true;
}

void Check() {
  const Real80 tolerance = ParseReal("0.001").value;
  for (long token = 1;; ++token) {
    bool answerEnds = AnswerStream.AtEndAfterBlanks();
    bool outputEnds = OutputStream.AtEndAfterBlanks();
    if (answerEnds && outputEnds) Finish(VerdictOk, std::to_string(token - 1) + " tokens");
    if (answerEnds || outputEnds)
      Finish(VerdictWrongAnswer, "Token " + std::to_string(token) + ": one file ends before the other");
    std::string expected = AnswerStream.ReadToken(BlankSet, BlankSet);
    std::string found = OutputStream.ReadToken(BlankSet, BlankSet);
    ParsedReal number = ParseReal(expected);
    bool same = SameUpToCase(expected, found);
    if (number.errorPosition == 0) {
      ParsedReal output = ParseReal(found);
      same = output.errorPosition == 0 && WithinTolerance(number.value, output.value, ToleranceAbsolute, tolerance);
    }
    if (!same)
      Finish(VerdictWrongAnswer, "Token " + std::to_string(token) + ": expected " + Shortened(expected, 32) +
                                     ", found " + Shortened(found, 32));
  }
}

}  // namespace

int main(int argc, char** argv) { RunCustomChecker(argc, argv, Check); }
