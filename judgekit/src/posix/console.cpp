// POSIX console: there are no console attributes or tones to drive, and
// nothing may stand in their place on standard output.
#include "platform.h"

namespace judgekit::platform {

void SetConsoleAttribute(std::uint16_t) {}
void SoundTone(unsigned, unsigned) {}

}  // namespace judgekit::platform
