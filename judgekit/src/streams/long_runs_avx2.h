// The rest of a long run for InStream::SkipWhile on AVX2 vectors, where the
// processor has them: 128 bytes a step in four vectors, about a third of the
// work of the portable steps, on which a file of spaces after its last token
// spends its time.
#pragma once

#include <cstddef>

#include "streams/avx2_target.h"

namespace judgekit {

#if JUDGEKIT_AVX2_INSTANCES
// The length of the run at p[0..n) of the count bytes (1 to 4), or with
// until of bytes other than them; as vectors::Run, never a read past p + n.
std::size_t LongRunAvx2(const unsigned char* p, std::size_t n, const unsigned char* bytes, int count,
                        bool until);
#endif

}  // namespace judgekit
