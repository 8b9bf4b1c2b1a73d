// The loops that have an AVX-512 instance (*_avx512.cpp) compile only that
// file for it, and call it only where platform::ProcessorHasAvx512 says the
// processor and the system have it. JUDGEKIT_AVX512_INSTANCES: whether the
// compiler can target it for part of a file. Every function defined between
// JUDGEKIT_BEGIN_AVX512 and JUDGEKIT_END_AVX512 is compiled for AVX-512 F,
// BW, VL, VBMI and VBMI2, with AVX2, BMI1, BMI2 and POPCNT. Headers go
// before or after JUDGEKIT_BEGIN_AVX512 as avx2_target.h says for its
// region: after, only those whose inline functions use these instructions
// and that no file built without them includes.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__)
#define JUDGEKIT_AVX512_INSTANCES 1
#if defined(__clang__)
#define JUDGEKIT_BEGIN_AVX512                                                            \
  _Pragma("clang attribute push(__attribute__((target(\"avx2,bmi,bmi2,popcnt,avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2\"))), apply_to = function)")
#define JUDGEKIT_END_AVX512 _Pragma("clang attribute pop")
#else
#define JUDGEKIT_BEGIN_AVX512 \
  _Pragma("GCC push_options")  \
  _Pragma("GCC target(\"avx2,bmi,bmi2,popcnt,avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2\")")
#define JUDGEKIT_END_AVX512 _Pragma("GCC pop_options")
#endif
#else
#define JUDGEKIT_AVX512_INSTANCES 0
#endif
