// The program skeleton: the whole run of a checker around its main routine.
#pragma once

#include <string_view>

#include "judgekit/flags.h"

namespace judgekit {

inline constexpr std::string_view UsageComment =
    "Program must be run with the following arguments: "
    "<input-file> <output-file> <answer-file> [<report-file> [<-xmlout>]]";

// The whole run of a checker process around its main routine, which must end
// in Finish: a main routine that returns ends the run as a FAIL. Before it,
// the arguments are checked, the report settings fixed (console mode unless a
// report file is named) and the three streams opened; a wrong command line
// ends the run as a FAIL with UsageComment, a file that cannot be opened
// through its stream's Fault, and an output named on the command line that is
// the answer file (by the same name or through links) as a FAIL "Output file
// is the answer file" (the package format's standard input may be the answer
// file: judges check an answer against itself that way). A failure
// nothing else handles (memory exhausted) exits with 1 after naming it.
[[noreturn]] void RunChecker(int argc, char** argv, void (*mainRoutine)());

// The same for a custom checker, whose own failures are the jury's: an
// exception escaping the main routine, or memory exhausted, ends the run as
// a FAIL naming it ("Checker failed: exception: <what>", "Checker failed:
// out of memory"), exit code 3 in console and report mode alike.
[[noreturn]] void RunCustomChecker(int argc, char** argv, void (*mainRoutine)());

// The same runs for a checker that takes flags (flags.h): the declaration is
// copied, and the command line read against it before the main routine.
[[noreturn]] void RunChecker(int argc, char** argv, void (*mainRoutine)(), const FlagDeclaration& flags);
[[noreturn]] void RunCustomChecker(int argc, char** argv, void (*mainRoutine)(), const FlagDeclaration& flags);

}  // namespace judgekit
