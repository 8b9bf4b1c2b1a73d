// The problem package format's input validators (problemtools' verifyproblem,
// BAPCtools' bt validate):
//   prog [<input_validator_args>...] < <input-file>
// Exit code 42 is valid, 43 invalid; any other a validator that failed, and
// judgekit uses 1. The message goes to standard output, a failure's also to
// standard error.
#include "conventions/convention.h"
#include "conventions/validator_conventions.h"
#include "platform/platform.h"
#include "run/start_up_internals.h"

namespace judgekit {

namespace {

constexpr int ValidatorValidCode = 42;
constexpr int ValidatorInvalidCode = 43;
constexpr int ValidatorFailedCode = 1;

[[noreturn]] void DeliverValidatorPackage(Verdict verdict, CommentPieces comment) {
  std::string line = ValidatorMessage(verdict, BoundedComment(comment));
  platform::WriteStandardOutput(line);
  if (verdict == VerdictFail) {
    WriteStandardError(line);
    ExitSequence(ValidatorFailedCode);
  }
  ExitSequence(verdict == VerdictOk ? ValidatorValidCode : ValidatorInvalidCode);
}

[[noreturn]] void DeliverValidatorPackageScore(double, std::string_view) {
  Finish(VerdictFail, "A validator gives no score");
}

}  // namespace

const Convention ValidatorPackageConvention = {"validator-package",          OpenValidatorInput,
                                               DeliverValidatorPackage,      DeliverValidatorPackageScore,
                                               false,                        ValidatorFailedCode,
                                               true};

}  // namespace judgekit
