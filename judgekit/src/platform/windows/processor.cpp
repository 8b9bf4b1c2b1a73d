// Windows processor features, from the compiler's run-time.
#include "platform/platform.h"

namespace judgekit::platform {

bool ProcessorHasAvx2() {
#if defined(__x86_64__) && defined(__GNUC__)
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
#else
  return false;
#endif
}

bool ProcessorHasAvx512() {
#if defined(__x86_64__) && defined(__GNUC__)
  // The run-time's answer includes whether the system saves the registers.
  return ProcessorHasAvx2() && __builtin_cpu_supports("avx512f") &&
         __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
         __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
         __builtin_cpu_supports("bmi2");
#else
  return false;
#endif
}

}  // namespace judgekit::platform
