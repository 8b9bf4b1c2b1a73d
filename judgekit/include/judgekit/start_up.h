// Start-up from the command line, the exit sequence, and the program skeleton.
#pragma once

#include <string_view>

namespace judgekit {

inline constexpr std::string_view UsageComment =
    "Program must be run with the following arguments: "
    "<input-file> <output-file> <answer-file> [<report-file> [<-xmlout>]]";

// Checks the arguments, sets the report settings, opens the three streams;
// returns, or ends the run through Finish (a FAIL with UsageComment for a
// wrong command line, a stream's Fault for a file that cannot be opened, or
// a FAIL "Output file is the answer file" when the output and the answer are
// one file, by the same name or through links).
void StartUp();
// Releases what the library holds; writes nothing, closes nothing.
void ShutDown();
// ShutDown, flush standard output, end the process with the exit code.
[[noreturn]] void ExitSequence(int exitCode);

// The whole run of a checker process around its main routine, which must end
// in Finish: a main routine that returns ends the run as a FAIL. A failure
// nothing else handles (memory exhausted) exits with 1 after naming it.
[[noreturn]] void RunChecker(int argc, char** argv, void (*mainRoutine)());

// The same for a custom checker, whose own failures are the jury's: an
// exception escaping the main routine, or memory exhausted, ends the run as
// a FAIL naming it ("Checker failed: exception: <what>", "Checker failed:
// out of memory"), exit code 3 in console and report mode alike.
[[noreturn]] void RunCustomChecker(int argc, char** argv, void (*mainRoutine)());

}  // namespace judgekit
