// The line feeds of a validator's block counted on AVX2 vectors, where the
// processor has them: 128 bytes a step, a quarter of the portable steps, of
// which a validator reading short lines spent a tenth of its time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "streams/avx2_target.h"

namespace judgekit {

#if JUDGEKIT_AVX2_INSTANCES
// How many of p[0..n) are LF; reads nothing past p + n.
std::uint64_t CountLineFeedsAvx2(const unsigned char* p, std::size_t n);
#endif

}  // namespace judgekit
