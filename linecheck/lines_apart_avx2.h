// Whether linecheck has the AVX2 instance of PassLinesEndingApartWith
// (lines_apart_avx2.cpp): on x86-64 with a compiler that can target AVX2 for
// one file and ask the processor whether it has it. Only the macro: that file
// includes this before it turns AVX2 on, and a declaration seen without the
// target would be another function to the compiler.
#pragma once

#include "streams/avx2_target.h"

#define LINECHECK_AVX2_INSTANCE JUDGEKIT_AVX2_INSTANCES
