// The problem package format (Kattis, problemtools, DOMjudge, BAPCtools):
//   prog <input-file> <answer-file> <feedback-dir> [<flags>...] < <output-file>
// The flags are read against the checker's declaration (judgekit/flags.h).
// Exit code 42 accepts, 43 rejects; any other is a judge error, and judgekit
// uses 1 for every one. The jury reads judgemessage.txt in the feedback
// directory; teammessage.txt, shown to the team, is never written, since
// comments may quote the jury's answer.
#include "conventions/convention.h"
#include "judgekit/in_stream.h"
#include "judgekit/start_up.h"
#include "platform/platform.h"
#include "run/flags_internals.h"
#include "run/run_state.h"
#include "run/start_up_internals.h"
#include "streams/stream_internals.h"

namespace judgekit {

namespace {

constexpr int PackageAccepted = 42;
constexpr int PackageRejected = 43;
constexpr int PackageJudgeError = 1;

constexpr std::string_view PackageUsage = "Program must be run with the following arguments: "
                                          "<input-file> <answer-file> <feedback-dir> < <output-file>";

bool WriteFeedbackFile(std::string_view fileName, std::string_view text) {
  std::string path = ThisRun().feedbackDirectory;
  if (path.back() != '/' && path.back() != '\\') path += '/';
  path += fileName;
  std::intptr_t handle;
  if (!OpenWrittenFile(path, handle)) return false;
  bool written = platform::WriteReportFile(handle, text.data(), text.size());
  return platform::CloseReportFile(handle) && written;
}

[[noreturn]] void FeedbackFailed() {
  std::string failure = "Can not write to the feedback directory \"";
  failure += ThisRun().feedbackDirectory;
  failure += '"';
  ThisRun().feedbackDirectory.clear();
  Finish(VerdictFail, failure);
}

void OpenPackageStreams() {
  int count = platform::ArgumentCount();
  if (count < 3) Finish(VerdictFail, PackageUsage);
  // Named first, so that every judge error below reaches the jury's message too.
  ThisRun().feedbackDirectory = platform::Argument(3);
  if (ThisRun().feedbackDirectory.empty()) Finish(VerdictFail, PackageUsage);
  ReadFlags(4);
  InputStream.Open(platform::Argument(1), RoleInput);
  OpenStandardInput(OutputStream, "standard input", RoleOutput);
  AnswerStream.Open(platform::Argument(2), RoleAnswer);
}

[[noreturn]] void DeliverPackage(Verdict verdict, std::string_view comment) {
  std::string message(VerdictWord(verdict));
  message += comment;
  message += '\n';
  if (verdict == VerdictFail) {
    // Standard error too: a judge error may come before the directory is
    // known, and judges keep a validator's standard error for the jury.
    std::string line(comment);
    line += '\n';
    WriteStandardError(line);
    if (!ThisRun().feedbackDirectory.empty()) WriteFeedbackFile("judgemessage.txt", message);
    ExitSequence(PackageJudgeError);
  }
  if (!WriteFeedbackFile("judgemessage.txt", message)) FeedbackFailed();
  ExitSequence(verdict == VerdictOk ? PackageAccepted : PackageRejected);
}

// Scoring problems read score.txt from an accepted run.
[[noreturn]] void DeliverPackageScore(double score, std::string_view comment) {
  std::string text = ScoreText(score);
  std::string message = "score ";
  message += text;
  message += ' ';
  message += comment;
  message += '\n';
  text += '\n';
  if (!WriteFeedbackFile("score.txt", text) || !WriteFeedbackFile("judgemessage.txt", message))
    FeedbackFailed();
  ExitSequence(PackageAccepted);
}

}  // namespace

const Convention PackageConvention = {"package", OpenPackageStreams, DeliverPackage, DeliverPackageScore, false};

}  // namespace judgekit
