// The long stretches where the output and the answer are alike, passed by
// vector in the blocks at hand, never a token read on its own: identical
// bytes, letters of another case where case does not count, whitespace that
// differs where it does not count (each side's run passed on its own), and
// plain decimals clearly within the tolerance (plain_decimals.h). The
// tokens and line feeds passed are counted once, by vector, from the bytes
// passed. It stops at the first token it cannot accept, at either block's
// end and at the end of the data; the token-by-token comparison
// (token_compare.cpp) goes on from there and says what differs.
#pragma once

#include <cstdint>

#include "token_compare.h"

namespace tokencheck {

// Both cursors at whitespace or at the start of a token. Moves them past
// what the token-by-token comparison would accept, leaving them so again;
// the alike tokens passed are added to tokens, each file's line feeds to its
// line. May pass nothing.
void PassAlikeSpans(const TokenOptions& options, std::int64_t& tokens, std::int64_t& outputLine,
                    std::int64_t& answerLine);

}  // namespace tokencheck
