// Windows locale: the decimal separator of the thread's locale.
#include <windows.h>

#include "platform/platform.h"

namespace judgekit::platform {

char LocaleDecimalSeparator() {
  // Room for more than one byte, so that a longer separator is seen as one;
  // longer still, the call fails and the full stop stands.
  char buffer[8];
  int written = ::GetLocaleInfoA(::GetThreadLocale(), LOCALE_SDECIMAL, buffer, sizeof buffer);
  // The count includes the terminator: 1 for a separator left empty.
  if (written <= 0) return '.';
  return SeparatorOrFullStop(buffer, static_cast<std::size_t>(written - 1));
}

}  // namespace judgekit::platform
