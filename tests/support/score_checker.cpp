// A checker that scores: the output's first token is the score it gives, so
// that the end-to-end tables drive FinishWithScore in every convention; it
// takes the score_multiplier flag, as a scoring checker for the package
// format's 2025-09 version does.
#include <charconv>
#include <string>

#include "judgekit/judgekit.h"

namespace {

void Score() {
  using namespace judgekit;
  std::string token = OutputStream.ReadToken(BlankSet, BlankSet);
  double score = 0;
  std::from_chars_result read = std::from_chars(token.data(), token.data() + token.size(), score);
  if (read.ec != std::errc() || read.ptr != token.data() + token.size())
    Finish(VerdictPresentationError, "Not a score");
  FinishWithScore(score, "scored");
}

}  // namespace

int main(int argc, char** argv) { judgekit::RunChecker(argc, argv, Score, judgekit::ScoreFileFlags()); }
