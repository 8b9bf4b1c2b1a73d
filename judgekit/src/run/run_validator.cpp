// RunValidator: an input validator's run, in the validator twin of the
// convention the program was linked with.
#include <exception>
#include <new>
#include <string>

#include "conventions/convention.h"
#include "judgekit/comments.h"
#include "judgekit/real80.h"
#include "judgekit/validator.h"
#include "judgekit/verdicts.h"
#include "platform/platform.h"
#include "run/run_state.h"
#include "run/start_up_internals.h"

namespace judgekit {

namespace {

// The validator's own failure: neither valid nor invalid. Should even that
// run out of memory, the process ends as a failure all the same.
[[noreturn]] void ValidatorFailed(std::string_view comment) {
  try {
    Finish(VerdictFail, comment);
  } catch (const std::bad_alloc&) {
    platform::EndProcess(3);
  }
}

}  // namespace

void RunValidator(int argc, char** argv, void (*mainRoutine)()) { RunValidator(argc, argv, mainRoutine, {}); }

void RunValidator(int argc, char** argv, void (*mainRoutine)(), const FlagDeclaration& flags) {
  ThisRun().exitBegun = false;
  ThisRun().declaredFlags = flags;
  ThisRun().convention =
      ThisRun().convention == &PackageConvention ? &ValidatorPackageConvention : &ValidatorCommonConvention;
  platform::InitProcess(argc, argv);
  SetRealMode();
  ThisRun().decimalPending = true;
  try {
    StartUp();
    mainRoutine();
    // Returning is the end of a valid input, once the end is checked.
    Finish(VerdictOk, "");
  } catch (const std::bad_alloc&) {
    ValidatorFailed("Validator failed: out of memory");
  } catch (const std::exception& failure) {
    std::string comment = "Validator failed: exception: ";
    comment += Shortened(failure.what(), 200);
    ValidatorFailed(comment);
  } catch (...) {
    if (ThisRun().exitBegun) throw;
    ValidatorFailed("Validator failed: unknown exception");
  }
}

}  // namespace judgekit
