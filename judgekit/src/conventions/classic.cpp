// The classic convention: three to five arguments, exit codes 0 to 3, a plain
// or XML report (classic_report.cpp).
#include "conventions/classic_report.h"
#include "conventions/convention.h"
#include "judgekit/in_stream.h"
#include "judgekit/start_up.h"
#include "platform/platform.h"
#include "run/run_state.h"
#include "run/start_up_internals.h"

namespace judgekit {

bool IsXmlSwitch(std::string_view argument) {
  constexpr std::string_view Switch = "-XMLOUT";
  if (argument.size() != Switch.size()) return false;
  for (std::size_t i = 0; i < Switch.size(); ++i) {
    unsigned char byte = static_cast<unsigned char>(argument[i]);
    if (byte >= 'a' && byte <= 'z') byte = static_cast<unsigned char>(byte - 'a' + 'A');
    if (byte != static_cast<unsigned char>(Switch[i])) return false;
  }
  return true;
}

namespace {

void OpenClassicStreams() {
  int count = platform::ArgumentCount();
  // Decided before any argument is looked at: the usage always goes to the console.
  if (count < 3 || count > 5) Finish(VerdictFail, UsageComment);
  if (count == 4) {
    ThisRun().reportFileName = platform::Argument(4);
    ThisRun().xmlReport = false;
  } else if (count == 5) {
    if (!IsXmlSwitch(platform::Argument(5))) Finish(VerdictFail, UsageComment);
    ThisRun().reportFileName = platform::Argument(4);
    ThisRun().xmlReport = true;
  } else {
    ThisRun().reportFileName.clear();
    ThisRun().xmlReport = false;
  }
  InputStream.Open(platform::Argument(1), RoleInput);
  OutputStream.Open(platform::Argument(2), RoleOutput);
  AnswerStream.Open(platform::Argument(3), RoleAnswer);
}

[[noreturn]] void DeliverClassic(Verdict verdict, std::string_view comment) {
  if (verdict == VerdictFail) platform::SoundTone(100, 300);
  PrintColoured(VerdictAttribute(verdict), VerdictWord(verdict));
  Verdict reported = verdict == VerdictTrailingData ? VerdictPresentationError : verdict;

  if (!ThisRun().reportFileName.empty() &&
      !WriteReport(ThisRun().reportFileName, ThisRun().xmlReport, reported, VerdictWord(verdict), comment)) {
    // Given up for the rest of the run: the failure itself goes to the console.
    ThisRun().reportFileName.clear();
    Finish(VerdictFail, "Can not write to Result file");
  }

  PrintColoured(AttributeGrey, comment);
  platform::WriteStandardOutput(ClassicLineEnd);

  if (reported == VerdictFail) ExitSequence(3);
  InputStream.Close();
  OutputStream.Close();
  AnswerStream.Close();
  SetTextColour(AttributeGrey);
  ExitSequence(reported == VerdictOk || !ThisRun().reportFileName.empty() ? 0 : reported);
}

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

const Convention ClassicConvention = {"classic", OpenClassicStreams, DeliverClassic, DeliverClassicScore, true};

}  // namespace judgekit
