// Input validators: a main routine that reads a test's input and ends valid
// or invalid.
#pragma once

#include "judgekit/flags.h"

namespace judgekit {

// The whole run of an input validator around its main routine. The input
// is read from standard input as InputStream, strict: nothing is skipped
// unless the main routine reads it; ExpectLineEnd takes an LF alone, and a
// file whose last line has none is invalid; a byte 26 is a byte like any
// other, never an end. Every fault on the stream is invalid, its message
// starting with the line and column (in bytes, both from 1) of the first
// offending byte. A main routine that returns is taken as ExpectEnd then
// Finish(VerdictOk, ""); one that calls Finish(VerdictOk, ...) has the end
// checked just the same. Finish with a wrong answer or a presentation
// error is invalid; a FAIL, or an exception escaping the main routine, is
// the validator's own failure, neither valid nor invalid.
//
// Built with judgekit_add_validator, a validator gets a program per
// convention: <name> (exit 0 valid, 1 invalid, 3 failed; the message on
// standard error) and <name>-package (the problem package format: exit 42
// valid, 43 invalid, 1 failed; the message on standard output, a failure
// also on standard error). This one takes no argument.
[[noreturn]] void RunValidator(int argc, char** argv, void (*mainRoutine)());

// The same for a validator taking flags (judgekit/flags.h): the package
// format passes the problem's input_validator_args, and both programs read
// every argument as a flag against the declaration, before the main
// routine; a word it does not declare is the validator's failure.
[[noreturn]] void RunValidator(int argc, char** argv, void (*mainRoutine)(), const FlagDeclaration& flags);

}  // namespace judgekit
