// Windows locale: the decimal separator of the thread's locale.
#include <windows.h>

#include "platform/platform.h"

namespace judgekit::platform {

char LocaleDecimalSeparator() {
  // Two bytes hold one character and its terminator; a longer separator
  // does not fit, the call fails, and the full stop stands.
  char buffer[2];
  if (::GetLocaleInfoA(::GetThreadLocale(), LOCALE_SDECIMAL, buffer, 2) > 0) return buffer[0];
  return '.';
}

}  // namespace judgekit::platform
