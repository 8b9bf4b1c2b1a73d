// What the two validator conventions share: opening the input, and a
// verdict's word and exit code.
#pragma once

#include <string>
#include <string_view>

#include "judgekit/verdicts.h"

namespace judgekit {

// Reads every argument as a flag against the validator's declaration, then
// opens standard input as its stream.
void OpenValidatorInput();

// Ok is checked to have read the whole input first (which may turn it
// invalid). Then the message line: "valid", "invalid" or "FAIL", the comment
// after a space, LF.
std::string ValidatorMessage(Verdict verdict, std::string_view comment);

}  // namespace judgekit
