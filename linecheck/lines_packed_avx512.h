// Whether linecheck has the AVX-512 pass over packed lines
// (lines_packed_avx512.cpp): on x86-64 with a compiler that can target
// AVX-512 for one file. Only the macro, as in lines_apart_avx2.h.
#pragma once

#include "streams/avx512_target.h"

#define LINECHECK_AVX512_INSTANCE JUDGEKIT_AVX512_INSTANCES
