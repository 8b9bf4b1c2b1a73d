// Start-up from the command line, the exit sequence, and the program skeleton.
#pragma once

#include <string>
#include <string_view>

namespace judgekit {

inline constexpr std::string_view UsageComment =
    "Program must be run with the following arguments: "
    "<input-file> <output-file> <answer-file> [<report-file> [<-xmlout>]]";

// Checks the arguments, sets the report settings, opens the three streams;
// returns, or ends the run through Finish.
void StartUp();
// Releases what the library holds; writes nothing, closes nothing.
void ShutDown();
// ShutDown, flush standard output, end the process.
[[noreturn]] void ExitSequence(int exitCode);

// True when the argument, with a-z folded to upper case, is "-XMLOUT".
bool IsXmlSwitch(std::string_view argument);

// The whole run of a checker process around its main routine, which must end
// in Finish. A failure nothing else handles (memory exhausted) exits with 1.
[[noreturn]] void RunChecker(int argc, char** argv, void (*mainRoutine)());

}  // namespace judgekit
