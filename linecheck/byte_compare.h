// linecheck under space_change_sensitive: the output against the answer byte
// for byte, so that any difference in spaces or line ends is one.
#pragma once

namespace linecheck {

// Compares OutputStream with AnswerStream to the end of their data (a byte 26
// ends it, as everywhere) and ends the run through Finish: "Ok", or a wrong
// answer naming the line and the byte within it where they first differ.
[[noreturn]] void CompareBytes();

}  // namespace linecheck
