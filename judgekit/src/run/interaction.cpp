// Interactors: the stream to the solution, RunInteractor and the end of a pass.
#include "judgekit/interaction.h"

#include <charconv>
#include <cstring>

#include "judgekit/in_stream.h"
#include "judgekit/real_printing.h"
#include "judgekit/start_up.h"
#include "judgekit/verdicts.h"
#include "platform/platform.h"
#include "run/interaction_internals.h"
#include "run/run_state.h"

namespace judgekit {

// Gathers text for the solution in one static block, shared by every OutStream, and writes it to
// the pipe when the block is full and more text comes, or on a flush. The interactor's routine
// runs as a custom checker behind a test that a solution is connected, and a pass ends through the
// run state's delivery function.
OutStream ToSolution;

namespace {

char Pending[1 << 16];
std::size_t PendingUsed = 0;

}  // namespace

void OutStream::Flush() {
  if (PendingUsed == 0) return;
  if (!ThisRun().hasSolution)
    Finish(VerdictFail, "No solution to talk to: the program was not built as an interactor");
  std::size_t length = PendingUsed;
  // Emptied first: the run may end below, and its end flushes again.
  PendingUsed = 0;
  platform::WriteOutcome outcome = platform::WriteToPipe(ThisRun().toSolution, Pending, length);
  if (outcome == platform::WriteOutcome::ReaderGone)
    Finish(VerdictWrongAnswer, "The solution stopped reading");
  if (outcome == platform::WriteOutcome::Failed) Finish(VerdictFail, "Can not write to the solution");
}

void OutStream::Write(std::string_view text) {
  while (!text.empty()) {
    // Flushed only when more text is waiting: 70000 bytes into an empty block send 65536 and leave
    // 4464 pending.
    if (PendingUsed == sizeof Pending) Flush();
    std::size_t piece = sizeof Pending - PendingUsed;
    if (piece > text.size()) piece = text.size();
    std::memcpy(Pending + PendingUsed, text.data(), piece);
    PendingUsed += piece;
    text.remove_prefix(piece);
  }
}

void OutStream::WriteInteger(std::int64_t value) {
  // The longest value, the lowest 64-bit integer, takes 20 characters, so the conversion always
  // fits. It writes no terminator, hence the length from result.ptr.
  char text[24];
  std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
  Write(std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
}

void OutStream::WriteReal(Real80 value) { Write(FormatReal(value)); }

// The flush matters: a solution waiting for this line would otherwise never see it while the
// interactor waits for the reply.
void OutStream::WriteLine(std::string_view text) {
  Write(text);
  Write("\n");
  Flush();
}

// Ignores the write's outcome and never calls Finish, unlike Flush, so it can not start another
// verdict. Without a solution the pending bytes are dropped.
void FlushToSolutionQuietly() {
  if (PendingUsed == 0 || !ThisRun().hasSolution) {
    PendingUsed = 0;
    return;
  }
  std::size_t length = PendingUsed;
  PendingUsed = 0;
  platform::WriteToPipe(ThisRun().toSolution, Pending, length);
}

namespace {

// InteractorRoutine takes no arguments, so the routine reaches it through this pointer, set before
// RunCustomChecker is called.
void (*InteractorMain)() = nullptr;

void InteractorRoutine() {
  if (!ThisRun().hasSolution)
    Finish(VerdictFail, "No solution to talk to: the program was not built as an interactor");
  InteractorMain();
}

}  // namespace

void RunInteractor(int argc, char** argv, void (*mainRoutine)()) {
  InteractorMain = mainRoutine;
  RunCustomChecker(argc, argv, InteractorRoutine);
}

void FinishPass(std::string_view nextInput, std::string_view comment) {
  if (ThisRun().deliverPass == nullptr) Finish(VerdictFail, "This calling convention has no passes");
  // Anything but blanks left in the output ends the run here, before the next input is delivered.
  if (!OutputStream.AtEndAfterBlanks()) Finish(VerdictTrailingData, "Extra information in the output file");
  ThisRun().deliverPass(nextInput, comment);
  // Every delivery ends the process.
  Finish(VerdictFail, "The pass was not delivered");
}

}  // namespace judgekit
