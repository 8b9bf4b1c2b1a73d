// POSIX processor features: glibc's record of the processor, else the
// compiler's.
#include "platform/platform.h"

#if defined(__x86_64__) && __has_include(<sys/platform/x86.h>)
// The header is written for C: clang takes no _Bool in C++, which is bool.
#if defined(__clang__)
#define _Bool bool
#endif
#include <sys/platform/x86.h>
#if defined(__clang__)
#undef _Bool
#endif
#endif

namespace judgekit::platform {

bool ProcessorHasAvx2() {
#if defined(__x86_64__) && __has_include(<sys/platform/x86.h>)
  // Usable, not only present: the system saves the AVX registers too.
  return CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(POPCNT);
#elif defined(__x86_64__) && defined(__GNUC__)
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
#else
  return false;
#endif
}

bool ProcessorHasAvx512() {
#if defined(__x86_64__) && __has_include(<sys/platform/x86.h>)
  // Active means the system saves the mask and 512-bit registers as well.
  return ProcessorHasAvx2() && CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512BW) &&
         CPU_FEATURE_ACTIVE(AVX512VL) && CPU_FEATURE_ACTIVE(AVX512_VBMI) &&
         CPU_FEATURE_ACTIVE(AVX512_VBMI2) && CPU_FEATURE_ACTIVE(BMI2);
#elif defined(__x86_64__) && defined(__GNUC__)
  return ProcessorHasAvx2() && __builtin_cpu_supports("avx512f") &&
         __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
         __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
         __builtin_cpu_supports("bmi2");
#else
  return false;
#endif
}

}  // namespace judgekit::platform
