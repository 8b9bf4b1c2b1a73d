// CMS, the manager of Communication tasks:
//   prog <from_user_0> <to_user_0> < <input-file>
// with the paths of two FIFOs whose other ends the user process opens. The
// outcome and the message go out as a CMS checker's (cms.cpp). The sandbox
// opens the user's standard input (our to_user) before its standard output
// (our from_user), so to_user is opened first, or both sides wait forever.
// One user process only: a task with more is no judgekit interactor's.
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

constexpr std::string_view ManagerUsage = "Program must be run with the following arguments: "
                                          "<from-user-fifo> <to-user-fifo> < <input-file>";

void OpenManagerStreams() {
  int count = platform::ArgumentCount();
  if (count > 2 && count % 2 == 0)
    Finish(VerdictFail, "More than one user process: this manager talks with one");
  if (count != 2) Finish(VerdictFail, ManagerUsage);
  OpenStandardInput(InputStream, "standard input", RoleInput);
  std::string toUser = platform::Argument(2);
  if (!platform::OpenWriteEnd(toUser, ThisRun().toSolution)) {
    std::string failure = "Can not open \"";
    failure += toUser;
    failure += "\" for writing";
    Finish(VerdictFail, failure);
  }
  ThisRun().hasSolution = true;
  OutputStream.Open(platform::Argument(1), RoleOutput);
  StreamAccess::OpenEmpty(AnswerStream, "no answer file", RoleAnswer);
}

[[noreturn]] void DeliverManager(Verdict verdict, CommentPieces comment) {
  FlushToSolutionQuietly();
  CmsConvention.deliver(verdict, comment);
  ExitSequence(1);
}

[[noreturn]] void DeliverManagerScore(double score, std::string_view comment) {
  FlushToSolutionQuietly();
  CmsConvention.deliverScore(score, comment);
  ExitSequence(1);
}

}  // namespace

// The CMS checker's judge error: exit code 1, the comment on standard error.
const Convention CmsManagerConvention = {"manager", OpenManagerStreams, DeliverManager, DeliverManagerScore, true, 1,
                                         true};

}  // namespace judgekit
