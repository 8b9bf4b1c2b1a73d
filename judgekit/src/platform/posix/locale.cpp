// POSIX locale: the decimal separator of the environment's numeric locale.
#include <clocale>
#include <cstring>

#include "platform/platform.h"

namespace judgekit::platform {

char LocaleDecimalSeparator() {
  char separator = '.';
  if (std::setlocale(LC_NUMERIC, "") != nullptr) {
    const char* point = std::localeconv()->decimal_point;
    if (point != nullptr) separator = SeparatorOrFullStop(point, std::strlen(point));
  }
  // Nothing else may depend on the locale: reading always expects a full stop.
  std::setlocale(LC_NUMERIC, "C");
  return separator;
}

}  // namespace judgekit::platform
