// ReadInteger's integers parsed ahead, a window of the block at a time, on
// processors that can parse a window's integers at once.
#pragma once

#include <cstdint>

#include "judgekit/in_stream.h"
#include "streams/avx512_target.h"

namespace judgekit {

// Whether ReadInteger parses ahead where the processor can: true but in the
// tests and fuzzers that take the other path on such a processor.
extern bool ParsingAheadAllowed;

#if JUDGEKIT_AVX512_INSTANCES
// The integers of the block's bytes from index from on, up to
// detail::AheadWindows windows of 64 bytes within filled, each window from
// the last one's limit: in order, into at, loose, end and value as
// InStream's aheadAt, aheadLoose, aheadEnd and aheadValue hold them, the place after the last
// included; returns the index from which on nothing was parsed (from itself
// when fewer than 64 bytes are left). An integer is taken as ReadInteger's
// usual path takes one: canonical, 1 to 16 digits, a token end (blank or
// byte 26) after it within its window. A run of digits and '-' reaching a
// window's last byte is left to the next window.
// AVX-512 (integers_ahead_avx512.cpp); only where ProcessorHasAvx512.
std::uint32_t ParseIntegersAheadAvx512(const unsigned char* block, std::uint32_t from, std::uint32_t filled,
                                       std::uint32_t* at, std::uint32_t* loose, std::uint32_t* end,
                                       std::int64_t* value);
#endif

}  // namespace judgekit
