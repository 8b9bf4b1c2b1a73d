// The guessing game: an interactor for the problem package format
// (guess-package, interactive and multi-pass) and CMS (guess-cms).
//   input: n q s (1 <= s <= n <= 10^18, q >= 1); the answer file is unused.
//   the interactor sends "n q"; the solution sends "? x" (1 <= x <= n), each
//   answered by "higher" (s > x), "lower" (s < x) or "correct", after which
//   the solution exits. More than q queries, a malformed line, an x out of
//   range or an end of output before "correct" is a wrong answer.
// Multi-pass: an input of several "n q s" lines plays the first and hands
// the rest to the next pass; the last game ends the run.
#include <cstdint>
#include <string>

#include "judgekit/judgekit.h"

using namespace judgekit;

namespace {

void Play() {
  const std::int64_t n = InputStream.ReadInteger(1, 1000000000000000000);
  const std::int64_t q = InputStream.ReadInteger(1, INT64_MAX);
  const std::int64_t s = InputStream.ReadInteger(1, n);
  InputStream.ExpectLineEnd();

  ToSolution.WriteInteger(n);
  ToSolution.Write(" ");
  ToSolution.WriteInteger(q);
  ToSolution.WriteLine("");

  // The solution's lines are exactly "? x".
  OutputStream.strict = true;
  for (std::int64_t queries = 1;; ++queries) {
    std::string mark = OutputStream.ReadWord(1);
    if (mark != "?") OutputStream.Fault(VerdictWrongAnswer, "Expected \"?\", found \"" + mark + "\"");
    OutputStream.ExpectSpace();
    std::int64_t x = OutputStream.ReadInteger(1, n);
    OutputStream.ExpectLineEnd();
    if (queries > q) Finish(VerdictWrongAnswer, "More than " + std::to_string(q) + " queries");
    if (x == s) {
      ToSolution.WriteLine("correct");
      std::string comment = "guessed " + std::to_string(s) + " in " + std::to_string(queries) + " queries";
      if (InputStream.AtEndAfterBlanks()) Finish(VerdictOk, comment);
      // More games: the next pass plays them.
      std::string rest;
      while (!InputStream.AtEndAfterBlanks()) {
        rest += InputStream.ReadLine();
        rest += '\n';
      }
      FinishPass(rest, comment);
    }
    ToSolution.WriteLine(s > x ? "higher" : "lower");
  }
}

}  // namespace

int main(int argc, char** argv) { RunInteractor(argc, argv, Play); }
