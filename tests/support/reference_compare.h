// The line comparison exactly as stated, one whole line at a time: the
// reference the in-place comparison must agree with.
#pragma once

#include <string>

#include "judgekit/in_stream.h"
#include "judgekit/verdicts.h"

namespace judgekit::testing {

// Only spaces go: a trailing tab stays and counts as a difference, and a line of spaces becomes
// empty.
inline void TrimSpaces(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

[[noreturn]] inline void ReferenceCompare() {
  InStream& output = OutputStream;
  InStream& answer = AnswerStream;
  long long lineNumber = 0;
  // Stops as soon as either side ends; lines left over on the other side are judged below, where
  // blank ones are accepted.
  while (!output.AtEnd() && !answer.AtEnd()) {
    ++lineNumber;
    std::string outputLine = output.ReadLine();
    std::string answerLine = answer.ReadLine();
    TrimSpaces(outputLine);
    TrimSpaces(answerLine);
    if (outputLine != answerLine)
      Finish(VerdictWrongAnswer, "Line " + std::to_string(lineNumber) + " - expected: \"" + answerLine +
                                     "\", found: \"" + outputLine + "\"");
  }
  // At least one side has ended here, so at most one of the two conditions holds. The quoted line
  // is not trimmed and keeps its trailing spaces.
  if (output.AtEndAfterBlanks() && !answer.AtEndAfterBlanks())
    Finish(VerdictPresentationError, "Not enough lines! \"" + answer.ReadLine() + "\" expected");
  if (answer.AtEndAfterBlanks() && !output.AtEndAfterBlanks())
    Finish(VerdictPresentationError, "Extra lines! \"" + output.ReadLine() + "\" encountered");
  Finish(VerdictOk, "Ok");
}

}  // namespace judgekit::testing
