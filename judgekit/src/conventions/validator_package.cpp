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

constexpr int ValidatorValid = 42;
constexpr int ValidatorInvalid = 43;
constexpr int ValidatorFailed = 1;

void OpenPackageInput() { OpenValidatorInput(); }

[[noreturn]] void DeliverPackage(Verdict verdict, std::string_view comment) {
  std::string line = ValidatorMessage(verdict, comment);
  platform::WriteStandardOutput(line);
  if (verdict == VerdictFail) {
    WriteStandardError(line);
    ExitSequence(ValidatorFailed);
  }
  ExitSequence(verdict == VerdictOk ? ValidatorValid : ValidatorInvalid);
}

[[noreturn]] void DeliverPackageScore(double, std::string_view) {
  Finish(VerdictFail, "A validator gives no score");
}

}  // namespace

const Convention ValidatorPackageConvention = {"validator-package", OpenPackageInput, DeliverPackage,
                                               DeliverPackageScore, false};

}  // namespace judgekit
