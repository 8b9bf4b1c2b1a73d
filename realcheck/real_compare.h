// realcheck's main routine: one real number against the jury's, with an
// absolute tolerance.
#pragma once

#include "judgekit/real80.h"

namespace realcheck {

// The Real80 nearest to 0.00011.
extern const judgekit::Real80 Tolerance;

// Reads the answer's number, then the output's, and ends the run through Finish.
[[noreturn]] void CompareReals();

}  // namespace realcheck
