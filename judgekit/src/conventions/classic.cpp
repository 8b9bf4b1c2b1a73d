// The classic convention: three to five arguments, exit codes 0 to 3, a plain
// or XML report. Its halves live in start_up.cpp and verdicts.cpp; this file
// holds its record, the process's choice, and what all conventions share.
#include <charconv>

#include "conventions/convention.h"
#include "judgekit/start_up.h"
#include "platform/platform.h"

namespace judgekit {

namespace {

// The classic reports know no scores: a full score is accepted, anything
// less is a wrong answer that says its score.
[[noreturn]] void DeliverClassicScore(double score, std::string_view comment) {
  if (score == 1) DeliverClassic(VerdictOk, comment);
  std::string scored(comment);
  scored += " (score ";
  scored += ScoreText(score);
  scored += ')';
  DeliverClassic(VerdictWrongAnswer, scored);
}

}  // namespace

const Convention ClassicConvention = {"classic", OpenClassicStreams, DeliverClassic, DeliverClassicScore};

// Constant-initialised, so a choice object's initialiser always runs after it.
const Convention* ProcessConvention = &ClassicConvention;

std::string ScoreText(double score) {
  char text[32];
  std::to_chars_result result = std::to_chars(text, text + sizeof text, score);
  return std::string(text, result.ptr);
}

void WriteStandardError(std::string_view text) { platform::WriteStandardErrorRaw(text.data(), text.size()); }

void FinishWithScore(double score, std::string_view comment) {
  if (!(score >= 0 && score <= 1)) {
    std::string failure = "Score out of range: ";
    failure += ScoreText(score);
    Finish(VerdictFail, failure);
  }
  ProcessConvention->deliverScore(score, comment);
  // Every delivery ends the process.
  ExitSequence(3);
}

}  // namespace judgekit
