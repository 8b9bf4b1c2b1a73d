#include "judgekit/judgekit.h"

using namespace judgekit;

// Accepts an output that holds the answer's blank-separated tokens.
void CompareTokens() {
  while (!AnswerStream.AtEndAfterBlanks())
    if (OutputStream.AtEndAfterBlanks() ||
        OutputStream.ReadToken(BlankSet, BlankSet) != AnswerStream.ReadToken(BlankSet, BlankSet))
      Finish(VerdictWrongAnswer, "tokens differ");
  Finish(VerdictOk, "Ok");
}

int main(int argc, char** argv) { RunChecker(argc, argv, CompareTokens); }
