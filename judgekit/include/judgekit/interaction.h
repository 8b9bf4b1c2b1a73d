// Interactors: programs that talk with the solution while it runs. What the
// solution sends is read through OutputStream, with every reader and the
// same blame as a checker's (a fault there is the solution's); what the
// interactor sends goes through ToSolution.
#pragma once

#include <cstdint>
#include <string_view>

#include "judgekit/real80.h"

namespace judgekit {

// The stream to the solution: the interactor's standard output in the
// problem package format, the to_user FIFO in CMS. Buffered; everything
// written goes out at WriteLine, at Flush, before every read of the
// solution's output that has to wait for data, and at the end of the run.
// A solution that has stopped reading (its input closed, or it has quit)
// ends the run as a wrong answer: "The solution stopped reading".
struct OutStream {
  void Write(std::string_view text);
  void WriteInteger(std::int64_t value);
  // As FormatReal prints it.
  void WriteReal(Real80 value);
  // text and a line end (LF), then Flush: the end of a message.
  void WriteLine(std::string_view text);
  void Flush();
};

extern OutStream ToSolution;

// The whole run of an interactor, as RunCustomChecker is a custom checker's:
// the same start-up, blame and endings (a fault in the input or the answer is
// a FAIL, in the solution's messages a wrong answer; an exception escaping
// the main routine is a FAIL). A program linked in a convention without
// interaction (classic, or a checker's) ends as a FAIL at start.
[[noreturn]] void RunInteractor(int argc, char** argv, void (*mainRoutine)());

// Multi-pass problems: ends this pass accepted, with nextInput as the input
// of the next one (nextpass.in in the package format's feedback directory)
// and comment added to the jury's message. Output left after blanks is
// trailing data, as for Finish. A convention without passes (CMS) ends the
// run as a FAIL.
[[noreturn]] void FinishPass(std::string_view nextInput, std::string_view comment);

}  // namespace judgekit
