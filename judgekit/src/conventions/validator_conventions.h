// What the two validator conventions share: opening the input, and a
// verdict's word and exit code.
#pragma once

#include <string>
#include <string_view>

#include "judgekit/verdicts.h"

namespace judgekit {

// Refuses any argument (the usage names the convention's form), then opens
// standard input as the validator's stream.
void OpenValidatorInput(std::string_view usage);

// Ok is checked to have read the whole input first (which may turn it
// invalid). Then the message line: "valid", "invalid" or "FAIL", the comment
// after a space, LF.
std::string ValidatorMessage(Verdict verdict, std::string_view comment);

}  // namespace judgekit
