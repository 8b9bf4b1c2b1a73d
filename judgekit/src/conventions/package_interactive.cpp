// The problem package format's interactive and multi-pass validators:
//   prog <input-file> <answer-file> <feedback-dir> [<flags>...]
// with the solution's standard output on standard input and standard output
// going to the solution's standard input. Exit code 42 accepts, 43 rejects,
// any other is a judge error (judgekit uses 1). Multi-pass: 42 with
// nextpass.in in the feedback directory asks for another pass, and the
// feedback files persist between passes, so judgemessage.txt is appended to.
#include "conventions/convention.h"
#include "judgekit/in_stream.h"
#include "judgekit/start_up.h"
#include "platform/platform.h"
#include "run/interaction_internals.h"
#include "run/run_state.h"
#include "run/start_up_internals.h"
#include "streams/stream_internals.h"

namespace judgekit {

namespace {

constexpr int PassAccepted = 42;
constexpr int PassRejected = 43;
constexpr int PassJudgeError = 1;

constexpr std::string_view InteractiveUsage = "Program must be run with the following arguments: "
                                              "<input-file> <answer-file> <feedback-dir>, "
                                              "talking with the solution on standard input and output";

bool WriteFeedback(std::string_view fileName, std::string_view text, bool append) {
  std::string path = ThisRun().feedbackDirectory;
  if (path.back() != '/' && path.back() != '\\') path += '/';
  path += fileName;
  std::intptr_t handle;
  if (!(append ? OpenAppendedFile(path, handle) : OpenWrittenFile(path, handle))) return false;
  bool written = platform::WriteReportFile(handle, text.data(), text.size());
  return platform::CloseReportFile(handle) && written;
}

[[noreturn]] void FeedbackUnwritable() {
  std::string failure = "Can not write to the feedback directory \"";
  failure += ThisRun().feedbackDirectory;
  failure += '"';
  ThisRun().feedbackDirectory.clear();
  Finish(VerdictFail, failure);
}

[[noreturn]] void DeliverInteractivePass(std::string_view nextInput, std::string_view comment);

void OpenInteractiveStreams() {
  int count = platform::ArgumentCount();
  if (count < 3) Finish(VerdictFail, InteractiveUsage);
  ThisRun().feedbackDirectory = platform::Argument(3);
  if (ThisRun().feedbackDirectory.empty()) Finish(VerdictFail, InteractiveUsage);
  if (count > 3) {
    std::string failure = "Unknown flag \"";
    failure += platform::Argument(4);
    failure += "\"; known flags: none";
    Finish(VerdictFail, failure);
  }
  ThisRun().toSolution = platform::StandardOutputHandle();
  ThisRun().hasSolution = true;
  ThisRun().deliverPass = DeliverInteractivePass;
  InputStream.Open(platform::Argument(1), RoleInput);
  OpenStandardInput(OutputStream, "the solution's output", RoleOutput);
  AnswerStream.Open(platform::Argument(2), RoleAnswer);
}

[[noreturn]] void DeliverInteractive(Verdict verdict, std::string_view comment) {
  FlushToSolutionQuietly();
  std::string message(VerdictWord(verdict));
  message += comment;
  message += '\n';
  if (verdict == VerdictFail) {
    std::string line(comment);
    line += '\n';
    WriteStandardError(line);
    if (!ThisRun().feedbackDirectory.empty()) WriteFeedback("judgemessage.txt", message, true);
    ExitSequence(PassJudgeError);
  }
  if (!WriteFeedback("judgemessage.txt", message, true)) FeedbackUnwritable();
  ExitSequence(verdict == VerdictOk ? PassAccepted : PassRejected);
}

[[noreturn]] void DeliverInteractiveScore(double score, std::string_view comment) {
  FlushToSolutionQuietly();
  std::string text = ScoreText(score);
  std::string message = "score ";
  message += text;
  message += ' ';
  message += comment;
  message += '\n';
  text += '\n';
  if (!WriteFeedback("score.txt", text, false) || !WriteFeedback("judgemessage.txt", message, true))
    FeedbackUnwritable();
  ExitSequence(PassAccepted);
}

void DeliverInteractivePass(std::string_view nextInput, std::string_view comment) {
  FlushToSolutionQuietly();
  std::string message = "pass ";
  message += comment;
  message += '\n';
  if (!WriteFeedback("nextpass.in", nextInput, false) || !WriteFeedback("judgemessage.txt", message, true))
    FeedbackUnwritable();
  ExitSequence(PassAccepted);
}

}  // namespace

const Convention PackageInteractiveConvention = {"interactive", OpenInteractiveStreams, DeliverInteractive,
                                                 DeliverInteractiveScore};

}  // namespace judgekit
