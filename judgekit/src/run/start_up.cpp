// Start-up from the command line, ShutDown, the exit sequence and the skeleton
// every checker runs in.
#include "judgekit/start_up.h"

#include <exception>
#include <new>

#include "conventions/convention.h"
#include "judgekit/comments.h"
#include "judgekit/in_stream.h"
#include "judgekit/real80.h"
#include "judgekit/verdicts.h"
#include "platform/platform.h"
#include "run/run_state.h"
#include "run/start_up_internals.h"
#include "streams/stream_internals.h"

namespace judgekit {

void StartUp() {
  if (ThisRun().startUpGuard-- != 0) return;
  ThisRun().convention->openStreams();
  // A solution free to create its output can make it a link to the answer,
  // which would then pass as its own copy.
  platform::FileIdentity output, answer;
  if (ThisRun().convention->outputIsNamed && StreamFileIdentity(OutputStream, output) && StreamFileIdentity(AnswerStream, answer) &&
      output == answer)
    Finish(VerdictFail, "Output file is the answer file");
}

void ShutDown() {
  if (++ThisRun().startUpGuard != 0) return;
  std::string().swap(ThisRun().reportFileName);
  StreamAccess::ReleaseName(InputStream);
  StreamAccess::ReleaseName(OutputStream);
  StreamAccess::ReleaseName(AnswerStream);
}

void ExitSequence(int exitCode) {
  ThisRun().exitBegun = true;
  ShutDown();
  platform::EndProcess(exitCode);
}

namespace {

[[noreturn]] void UnhandledFailure(std::string_view failure, std::string_view message) {
  std::string text = "Unhandled failure: ";
  text += failure;
  text += "\r\nMessage: ";
  text += message;
  text += "\r\n\r\n";
  platform::WriteStandardOutput(text);
  platform::EndProcess(1);
}

}  // namespace

namespace {

// What every checker process does first.
void BeginRun(int argc, char** argv) {
  platform::InitProcess(argc, argv);
  SetRealMode();
  ThisRun().decimalPending = true;  // looked up when a real is first printed
}

[[noreturn]] void RunMainRoutine(void (*mainRoutine)()) {
  StartUp();
  mainRoutine();
  // A main routine that falls through has lost its verdict.
  Finish(VerdictFail, "Checker ended without a verdict");
}

}  // namespace

void RunChecker(int argc, char** argv, void (*mainRoutine)()) { RunChecker(argc, argv, mainRoutine, {}); }

void RunChecker(int argc, char** argv, void (*mainRoutine)(), const FlagDeclaration& flags) {
  ThisRun().declaredFlags = flags;
  BeginRun(argc, argv);
  try {
    RunMainRoutine(mainRoutine);
  } catch (const std::bad_alloc& failure) {
    UnhandledFailure("out of memory", failure.what());
  } catch (const std::exception& failure) {
    UnhandledFailure("exception", failure.what());
  }
}

namespace {

// A custom checker's own failure is the jury's, never the contestant's: a
// FAIL, exit code 3 in every mode. Should even that run out of memory, the
// process still ends with 3.
[[noreturn]] void CheckerFailed(std::string_view comment) {
  try {
    Finish(VerdictFail, comment);
  } catch (const std::bad_alloc&) {
    platform::EndProcess(3);
  }
}

[[noreturn]] void CheckerFailedWith(const std::exception& failure) {
  std::string comment;
  try {
    comment = "Checker failed: exception: ";
    comment += Shortened(failure.what(), 200);
  } catch (const std::bad_alloc&) {
    CheckerFailed("Checker failed: out of memory");
  }
  CheckerFailed(comment);
}

}  // namespace

void RunCustomChecker(int argc, char** argv, void (*mainRoutine)()) {
  RunCustomChecker(argc, argv, mainRoutine, {});
}

void RunCustomChecker(int argc, char** argv, void (*mainRoutine)(), const FlagDeclaration& flags) {
  ThisRun().exitBegun = false;
  ThisRun().declaredFlags = flags;
  BeginRun(argc, argv);
  try {
    RunMainRoutine(mainRoutine);
  } catch (const std::bad_alloc&) {
    CheckerFailed("Checker failed: out of memory");
  } catch (const std::exception& failure) {
    CheckerFailedWith(failure);
  } catch (...) {
    if (ThisRun().exitBegun) throw;
    CheckerFailed("Checker failed: unknown exception");
  }
}

}  // namespace judgekit
