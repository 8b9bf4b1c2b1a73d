// Whether tokencheck has its AVX2 instances (tokens_packed_avx2.cpp,
// counts_avx2.cpp) and its AVX-512 ones (tokens_packed_avx512.cpp), and their
// declarations. Those files include this only once they have turned their
// target on, so that the declarations they see are the functions they define.
#pragma once

#include <cstddef>
#include <cstdint>

#include "streams/avx2_target.h"
#include "streams/avx512_target.h"

#define TOKENCHECK_AVX2_INSTANCE JUDGEKIT_AVX2_INSTANCES
#define TOKENCHECK_AVX512_INSTANCE JUDGEKIT_AVX512_INSTANCES

namespace tokencheck {

// False for the tests to run the portable pass on a processor with AVX2 too.
extern bool WideVectorsAllowed;
// False for the tests to run the AVX2 instances on a processor with AVX-512
// too (with WideVectorsAllowed still true).
extern bool Avx512Allowed;

#if TOKENCHECK_AVX2_INSTANCE
// Both cursors where the bytes before them are alike, at whitespace or at
// a token's start at the block's start (where nothing is before them), so
// that a token they are in began alike on both sides. Passes the tokens that
// are alike (up to letter case unless caseSensitive), whatever whitespace
// lies between them, in 64-byte windows of both sides, never past a block's
// end or an EndMarker byte; leaves both cursors at whitespace after the last
// token passed. Stops short of the first token that differs, where a window
// holds no whole token alike on both sides, or near the blocks' ends; may
// pass nothing. For processors with AVX2 only.
void PassTokensPackedAvx2(const unsigned char* out, std::size_t outEnd, std::size_t& i, const unsigned char* ans,
                          std::size_t ansEnd, std::size_t& j, bool caseSensitive);

// The tokens that start in p[0..n), where p[0] follows whitespace (when
// tokens, else 0), and the line feeds (counts_avx2.cpp). For processors with
// AVX2 only.
void CountTokensAvx2(const unsigned char* p, std::size_t n, bool tokens, std::int64_t& tokenCount,
                     std::int64_t& lineFeeds);
#endif

// What a pass counted in the bytes it passed: the tokens that start in the
// output's (as CountIn counts them), and the line feeds on each side.
struct PassedCounts {
  std::int64_t tokens, outputLineFeeds, answerLineFeeds;
};

#if TOKENCHECK_AVX512_INSTANCE
// PassTokensPackedAvx2 and CountTokensAvx2 as they are, with AVX-512 vectors.
// The pass also counts what it passes, in counts (zero when it passes
// nothing): the bytes are counted while they are at hand, not read again
// from the block once it is passed. For processors and systems with AVX-512
// (platform::ProcessorHasAvx512) only.
void PassTokensPackedAvx512(const unsigned char* out, std::size_t outEnd, std::size_t& i,
                            const unsigned char* ans, std::size_t ansEnd, std::size_t& j, bool caseSensitive,
                            PassedCounts& counts);
void CountTokensAvx512(const unsigned char* p, std::size_t n, bool tokens, std::int64_t& tokenCount,
                       std::int64_t& lineFeeds);
// Passes the 64-byte windows at both cursors that are identical, or alike up
// to letter case unless caseSensitive; stops before a window that is not,
// holds an EndMarker byte, or is not whole in its block.
void PassAlikeWindowsAvx512(const unsigned char* out, std::size_t outEnd, std::size_t& i,
                            const unsigned char* ans, std::size_t ansEnd, std::size_t& j, bool caseSensitive);
#endif

}  // namespace tokencheck
