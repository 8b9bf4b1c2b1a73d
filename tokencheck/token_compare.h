// tokencheck's main routine: the output against the answer, token by token,
// as the problem package format's default output validator compares them.
#pragma once

#include "judgekit/real80.h"

namespace tokencheck {

// One comparison's settings. Tokens are the runs of bytes between runs of
// whitespace (bytes 9, 10, 11, 12, 13, 32); both files must have as many.
struct TokenOptions {
  // Tokens equal byte for byte; otherwise up to the case of ASCII letters.
  bool caseSensitive;
  // The whitespace runs, at the ends too, equal byte for byte.
  bool spaceChangeSensitive;
  // With either tolerance on, an answer token that is a number is compared
  // as one: the output's token must be a number, within absoluteTolerance
  // (|found - expected| <= eps) or relativeTolerance (<= eps * |expected|),
  // within either when both are on.
  bool absolute;
  bool relative;
  judgekit::Real80 absoluteTolerance;
  judgekit::Real80 relativeTolerance;
};

// Compares OutputStream with AnswerStream and ends the run through Finish:
// VerdictOk, or VerdictWrongAnswer at the first difference.
[[noreturn]] void CompareTokens(const TokenOptions& options);

// The same comparison with every token taken on its own, never a long alike
// stretch at once (alike_spans.h): for the tests to check that both end alike.
[[noreturn]] void CompareTokensOneByOne(const TokenOptions& options);

}  // namespace tokencheck
