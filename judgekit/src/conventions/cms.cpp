// CMS, the comparator of Batch, OutputOnly and BatchAndOutput tasks:
//   prog <input-file> <correct-output> <contestant-output> [batch|outputonly]
// (BatchAndOutput says which of its two kinds of test it is judging; the
// comparison is the same.) Standard output gets the outcome as a number from
// 0.0 to 1.0; standard error's first line the message for the contestant,
// which CMS translates, and a line "ADMIN_MESSAGE: <comment>", which CMS
// shows to the admins only: comments are for the jury and may quote its
// answer. A checker that cannot judge exits non-zero with its comment on
// standard error; CMS then logs only the exit status.
#include "conventions/cms_message.h"
#include "conventions/convention.h"
#include "judgekit/in_stream.h"
#include "judgekit/start_up.h"
#include "platform/platform.h"
#include "run/start_up_internals.h"

namespace judgekit {

namespace {

constexpr int CmsEvaluationFailure = 1;

constexpr std::string_view CmsUsage = "Program must be run with the following arguments: "
                                      "<input-file> <correct-output> <contestant-output> [batch|outputonly]";

void OpenCmsStreams() {
  int count = platform::ArgumentCount();
  if (count == 4) {
    std::string kind = platform::Argument(4);
    if (kind != "batch" && kind != "outputonly") Finish(VerdictFail, CmsUsage);
  } else if (count != 3) {
    Finish(VerdictFail, CmsUsage);
  }
  InputStream.Open(platform::Argument(1), RoleInput);
  OutputStream.Open(platform::Argument(3), RoleOutput);
  AnswerStream.Open(platform::Argument(2), RoleAnswer);
}

// The comment is built only here, where it is delivered, with each quote
// bounded (BoundedComment), and made safe for CMS.
[[noreturn]] void Outcome(std::string_view number, std::string_view message, CommentPieces comment) {
  std::string line(number);
  line += '\n';
  platform::WriteStandardOutput(line);
  // An outcome CMS never read is no outcome: the evaluation failed.
  if (!platform::StandardOutputDelivered()) {
    WriteStandardError("Can not write the outcome to standard output\n");
    ExitSequence(CmsEvaluationFailure);
  }
  line = message;
  line += "\nADMIN_MESSAGE: ";
  line += CmsSafeText(BoundedComment(comment));
  line += '\n';
  WriteStandardError(line);
  ExitSequence(0);
}

[[noreturn]] void DeliverCms(Verdict verdict, CommentPieces comment) {
  // Only a judge error's comment goes anywhere, so only it is built.
  if (verdict == VerdictFail) {
    std::string line = JuryText(BoundedComment(comment));
    line += '\n';
    WriteStandardError(line);
    ExitSequence(CmsEvaluationFailure);
  }
  if (verdict == VerdictOk) Outcome("1.0", "translate:success", comment);
  Outcome("0.0", "translate:wrong", comment);
}

[[noreturn]] void DeliverCmsScore(double score, std::string_view comment) {
  CommentPiece text{comment};
  // The ends as an accepted and a rejected run print them (and -0 without its sign).
  Outcome(score == 1 ? "1.0" : score == 0 ? "0.0" : ScoreText(score),
          score == 1   ? "translate:success"
          : score == 0 ? "translate:wrong"
                       : "translate:partial",
          CommentPieces(&text, 1));
}

}  // namespace

const Convention CmsConvention = {"cms", OpenCmsStreams, DeliverCms, DeliverCmsScore, true, CmsEvaluationFailure, true};

}  // namespace judgekit
