// linecheck's main routine: the output against the answer, line by line.
#pragma once

namespace linecheck {

// Compares OutputStream with AnswerStream and ends the run through Finish.
[[noreturn]] void CompareLines();

}  // namespace linecheck
