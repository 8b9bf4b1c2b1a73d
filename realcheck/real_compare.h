// realcheck's main routine: one real number against the jury's, with an
// absolute tolerance.
#pragma once

#include "judgekit/flags.h"
#include "judgekit/real80.h"

namespace realcheck {

// The Real80 nearest to 0.00011.
extern const judgekit::Real80 Tolerance;

// Reads the answer's number, then the output's, and ends the run through Finish.
[[noreturn]] void CompareReals();

// The same under the package format's flags: within the tolerance they give,
// where one is on, else within Tolerance; with spaceChangeSensitive the
// blanks before and after the two numbers must also be equal byte for byte
// (a wrong answer otherwise, once the numbers have been read and are within).
[[noreturn]] void CompareReals(const judgekit::FloatTolerance& tolerance, bool spaceChangeSensitive);

}  // namespace realcheck
