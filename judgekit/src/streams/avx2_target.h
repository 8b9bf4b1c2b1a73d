// The loops that have an AVX2 instance (linecheck's and tokencheck's
// *_avx2.cpp) compile only that file for AVX2, and call it only where
// platform::ProcessorHasAvx2 says the processor has it, so that the programs
// still run on any x86-64. JUDGEKIT_AVX2_INSTANCES: whether the compiler can
// target AVX2 for part of a file (x86-64, gcc or clang). Every function
// defined between JUDGEKIT_BEGIN_AVX2 and JUDGEKIT_END_AVX2 is compiled for
// AVX2 and POPCNT. A header whose inline functions use AVX2 (and that only
// such files include) goes after JUDGEKIT_BEGIN_AVX2, since a function
// defined outside the region cannot use it; a header shared with code built
// without AVX2 goes before, since an inline function with external linkage
// defined inside the region is compiled for AVX2, and the linker keeps one
// copy of it for every file, which could then run on a processor without it
// (internal linkage, as in an unnamed namespace, is safe either way). Macros
// only, so that it may be included before.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__)
#define JUDGEKIT_AVX2_INSTANCES 1
#if defined(__clang__)
#define JUDGEKIT_BEGIN_AVX2 \
  _Pragma("clang attribute push(__attribute__((target(\"avx2,popcnt\"))), apply_to = function)")
#define JUDGEKIT_END_AVX2 _Pragma("clang attribute pop")
#else
#define JUDGEKIT_BEGIN_AVX2 _Pragma("GCC push_options") _Pragma("GCC target(\"avx2,popcnt\")")
#define JUDGEKIT_END_AVX2 _Pragma("GCC pop_options")
#endif
#else
#define JUDGEKIT_AVX2_INSTANCES 0
#endif
