// The problem package format's interactive and multi-pass validators:
//   prog <input-file> <answer-file> <feedback-dir> [<flags>...]
// with the solution's standard output on standard input and standard output
// going to the solution's standard input. Exit code 42 accepts, 43 rejects,
// any other is a judge error (judgekit uses 1). Multi-pass: 42 with
// nextpass.in in the feedback directory asks for another pass, and the
// feedback files persist between passes, so judgemessage.txt is appended to.
#include "conventions/convention.h"
#include "conventions/package_feedback.h"
#include "judgekit/in_stream.h"
#include "judgekit/start_up.h"
#include "platform/platform.h"
#include "run/interaction_internals.h"
#include "run/run_state.h"
#include "run/start_up_internals.h"
#include "streams/stream_internals.h"

namespace judgekit {

namespace {

constexpr std::string_view InteractiveUsage = "Program must be run with the following arguments: "
                                              "<input-file> <answer-file> <feedback-dir>, "
                                              "talking with the solution on standard input and output";

[[noreturn]] void DeliverInteractivePass(std::string_view nextInput, std::string_view comment);

void OpenInteractiveStreams() {
  ReadPackageArguments(InteractiveUsage);
  ThisRun().toSolution = platform::StandardOutputHandle();
  ThisRun().hasSolution = true;
  ThisRun().deliverPass = DeliverInteractivePass;
  InputStream.Open(platform::Argument(1), RoleInput);
  OpenStandardInput(OutputStream, "the solution's output", RoleOutput);
  AnswerStream.Open(platform::Argument(2), RoleAnswer);
}

// judgemessage.txt persists between passes: every pass appends to it.
[[noreturn]] void DeliverInteractive(Verdict verdict, CommentPieces comment) {
  FlushToSolutionQuietly();
  DeliverPackageVerdict(verdict, comment, true);
}

[[noreturn]] void DeliverInteractiveScore(double score, std::string_view comment) {
  FlushToSolutionQuietly();
  DeliverPackageScoreTo(score, comment, true);
}

void DeliverInteractivePass(std::string_view nextInput, std::string_view comment) {
  FlushToSolutionQuietly();
  std::string message = "pass ";
  message += JuryText(comment);
  message += '\n';
  if (!WriteFeedbackFile("nextpass.in", nextInput) || !WriteFeedbackFile("judgemessage.txt", message, true))
    FeedbackFailed();
  ExitSequence(PackageAccepted);
}

}  // namespace

const Convention PackageInteractiveConvention = {"interactive", OpenInteractiveStreams, DeliverInteractive,
                                                 DeliverInteractiveScore, false, PackageJudgeError, true};

}  // namespace judgekit
