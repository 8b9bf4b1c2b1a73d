// The problem package format (Kattis, problemtools, DOMjudge, BAPCtools):
//   prog <input-file> <answer-file> <feedback-dir> [<flags>...] < <output-file>
// The flags are read against the checker's declaration (judgekit/flags.h).
// Exit code 42 accepts, 43 rejects; any other is a judge error, and judgekit
// uses 1 for every one. The jury reads judgemessage.txt in the feedback
// directory; teammessage.txt, shown to the team, is never written, since
// comments may quote the jury's answer.
#include "conventions/convention.h"
#include "conventions/package_feedback.h"
#include "judgekit/in_stream.h"
#include "judgekit/start_up.h"
#include "platform/platform.h"
#include "run/flags_internals.h"
#include "run/run_state.h"
#include "run/start_up_internals.h"
#include "streams/stream_internals.h"

namespace judgekit {

namespace {

constexpr std::string_view PackageUsage = "Program must be run with the following arguments: "
                                          "<input-file> <answer-file> <feedback-dir> < <output-file>";

}  // namespace

bool WriteFeedbackFile(std::string_view fileName, std::string_view text, bool append) {
  std::string path = ThisRun().feedbackDirectory;
  if (!platform::IsPathSeparator(path.back())) path += '/';
  path += fileName;
  std::intptr_t handle;
  if (!(append ? OpenAppendedFile(path, handle) : OpenWrittenFile(path, handle))) return false;
  bool written = platform::WriteReportFile(handle, text.data(), text.size());
  return CloseWrittenFile(handle) && written;
}

void FeedbackFailed() {
  std::string failure = "Can not write to the feedback directory \"";
  failure += ThisRun().feedbackDirectory;
  failure += '"';
  ThisRun().feedbackDirectory.clear();
  Finish(VerdictFail, failure);
}

void ReadPackageArguments(std::string_view usage) {
  int count = platform::ArgumentCount();
  if (count < 3) Finish(VerdictFail, usage);
  ThisRun().namesRead = {platform::Argument(1), platform::Argument(2)};
  ThisRun().readsStandardInput = true;
  // Named first, so that every judge error below reaches the jury's message too.
  ThisRun().feedbackDirectory = platform::Argument(3);
  if (ThisRun().feedbackDirectory.empty()) Finish(VerdictFail, usage);
  ReadFlags(4);
}

namespace {

void OpenPackageStreams() {
  ReadPackageArguments(PackageUsage);
  InputStream.Open(platform::Argument(1), RoleInput);
  OpenStandardInput(OutputStream, "standard input", RoleOutput);
  AnswerStream.Open(platform::Argument(2), RoleAnswer);
}

}  // namespace

void DeliverPackageVerdict(Verdict verdict, CommentPieces comment, bool append) {
  // Contestant bytes reach a jury member's terminal: shown safe, and each
  // quote bounded, whatever the contestant wrote.
  std::string shown = JuryText(BoundedComment(comment));
  std::string message(VerdictWord(verdict));
  message += shown;
  message += '\n';
  if (verdict == VerdictFail) {
    // Once: in judgemessage.txt, which every judge shows the jury, or on
    // standard error when it cannot be written (the directory not known yet,
    // or failing). Not both: DOMjudge appends standard error to
    // judgemessage.txt, and would show it twice.
    if (ThisRun().feedbackDirectory.empty() || !WriteFeedbackFile("judgemessage.txt", message, append)) {
      std::string line(shown);
      line += '\n';
      WriteStandardError(line);
    }
    ExitSequence(PackageJudgeError);
  }
  if (!WriteFeedbackFile("judgemessage.txt", message, append)) FeedbackFailed();
  ExitSequence(verdict == VerdictOk ? PackageAccepted : PackageRejected);
}

// Scoring problems read the score from an accepted run: score.txt in the
// legacy format; the 2025-09 one reads points there, and a fraction of the
// test case's points from score_multiplier.txt, which the checker's
// score_multiplier flag (ScoreFileFlags) asks for.
void DeliverPackageScoreTo(double score, std::string_view comment, bool append) {
  std::string_view scoreFile = DeclaredFlagGiven("score_multiplier") ? "score_multiplier.txt" : "score.txt";
  std::string text = ScoreText(score);
  std::string message = "score ";
  message += text;
  message += ' ';
  message += JuryText(comment);
  message += '\n';
  text += '\n';
  if (!WriteFeedbackFile(scoreFile, text) || !WriteFeedbackFile("judgemessage.txt", message, append))
    FeedbackFailed();
  ExitSequence(PackageAccepted);
}

namespace {

[[noreturn]] void DeliverPackage(Verdict verdict, CommentPieces comment) {
  DeliverPackageVerdict(verdict, comment, false);
}

[[noreturn]] void DeliverPackageScore(double score, std::string_view comment) {
  DeliverPackageScoreTo(score, comment, false);
}

}  // namespace

const Convention PackageConvention = {"package", OpenPackageStreams, DeliverPackage, DeliverPackageScore, false,
                                     PackageJudgeError, true};

}  // namespace judgekit
