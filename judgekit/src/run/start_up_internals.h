// The run's start and end, for the conventions, the library's other units and
// the tests; a checker's run goes through RunChecker or RunCustomChecker.
#pragma once

namespace judgekit {

// Opens the three streams through the process's convention, then, where the
// convention names the output on the command line, ends the run as a FAIL
// "Output file is the answer file" when the output and the answer are one
// file, by the same name or through links; works once (the guard in
// ThisRun()). Returns, or ends the run through Finish.
void StartUp();
// Releases what the library holds; writes nothing, closes nothing. Works once,
// and only after StartUp has begun.
void ShutDown();
// ShutDown, flush standard output, end the process with the exit code.
[[noreturn]] void ExitSequence(int exitCode);

}  // namespace judgekit
