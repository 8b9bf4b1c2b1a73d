// POSIX processor features: glibc's record of the processor, else the
// compiler's.
#include "platform/platform.h"

#if defined(__x86_64__) && __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#define JUDGEKIT_GLIBC_CPU_FEATURES 1
#endif

namespace judgekit::platform {

bool ProcessorHasAvx2() {
#if defined(JUDGEKIT_GLIBC_CPU_FEATURES)
  // Usable, not only present: the system saves the AVX registers too.
  return CPU_FEATURE_ACTIVE(AVX2);
#elif defined(__x86_64__) && defined(__GNUC__)
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

}  // namespace judgekit::platform
