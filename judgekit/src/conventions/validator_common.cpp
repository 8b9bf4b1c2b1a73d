// The common form of input validators (most judges but the package format):
//   prog [<flags>...] < <input-file>
// Exit code 0 is valid, 1 invalid, 3 a validator that failed; the message
// goes to standard error.
#include "conventions/convention.h"
#include "conventions/validator_conventions.h"
#include "run/start_up_internals.h"

namespace judgekit {

namespace {

[[noreturn]] void DeliverValidatorCommon(Verdict verdict, CommentPieces comment) {
  WriteStandardError(ValidatorMessage(verdict, BoundedComment(comment)));
  ExitSequence(verdict == VerdictOk ? 0 : verdict == VerdictFail ? 3 : 1);
}

// A validator has no score to give.
[[noreturn]] void DeliverValidatorCommonScore(double, std::string_view) {
  Finish(VerdictFail, "A validator gives no score");
}

}  // namespace

const Convention ValidatorCommonConvention = {
    "validator", OpenValidatorInput, DeliverValidatorCommon, DeliverValidatorCommonScore, false, 3, true};

}  // namespace judgekit
