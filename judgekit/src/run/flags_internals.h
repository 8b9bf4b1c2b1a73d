// Reading the command line's flags against the checker's declaration, for the
// conventions that carry flags.
#pragma once

namespace judgekit {

// Reads arguments first..ArgumentCount() as flags against the declaration in
// ThisRun(), keeping what was given there; ends the run as a FAIL naming the
// first flag that is undeclared, lacks its value or has a malformed one, is
// given twice, or excludes one given before it.
void ReadFlags(int first);

}  // namespace judgekit
