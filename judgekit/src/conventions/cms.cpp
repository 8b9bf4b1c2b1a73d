// CMS, the comparator of Batch and OutputOnly tasks:
//   prog <input-file> <correct-output> <contestant-output>
// Standard output gets the outcome as a number from 0.0 to 1.0, standard
// error the message for the contestant, which CMS translates. Comments are
// for the jury and may quote its answer, so they go nowhere; only a checker
// that cannot judge (a non-zero exit) puts its comment on standard error.
#include "conventions/convention.h"
#include "judgekit/in_stream.h"
#include "judgekit/start_up.h"
#include "platform/platform.h"
#include "run/start_up_internals.h"

namespace judgekit {

namespace {

constexpr int CmsEvaluationFailure = 1;

constexpr std::string_view CmsUsage = "Program must be run with the following arguments: "
                                      "<input-file> <correct-output> <contestant-output>";

void OpenCmsStreams() {
  if (platform::ArgumentCount() != 3) Finish(VerdictFail, CmsUsage);
  InputStream.Open(platform::Argument(1), RoleInput);
  OutputStream.Open(platform::Argument(3), RoleOutput);
  AnswerStream.Open(platform::Argument(2), RoleAnswer);
}

[[noreturn]] void Outcome(std::string_view number, std::string_view message) {
  std::string line(number);
  line += '\n';
  platform::WriteStandardOutput(line);
  line = message;
  line += '\n';
  WriteStandardError(line);
  ExitSequence(0);
}

[[noreturn]] void DeliverCms(Verdict verdict, std::string_view comment) {
  if (verdict == VerdictFail) {
    std::string line(comment);
    line += '\n';
    WriteStandardError(line);
    ExitSequence(CmsEvaluationFailure);
  }
  if (verdict == VerdictOk) Outcome("1.0", "translate:success");
  Outcome("0.0", "translate:wrong");
}

[[noreturn]] void DeliverCmsScore(double score, std::string_view) {
  Outcome(ScoreText(score), score == 1   ? "translate:success"
                            : score == 0 ? "translate:wrong"
                                         : "translate:partial");
}

}  // namespace

const Convention CmsConvention = {"cms", OpenCmsStreams, DeliverCms, DeliverCmsScore, true};

}  // namespace judgekit
