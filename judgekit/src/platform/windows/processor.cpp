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

}  // namespace judgekit::platform
