// POSIX locale: the decimal separator of the environment's numeric locale.
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace judgekit::platform {

namespace {

// The numeric locale the environment names, as setlocale(LC_NUMERIC, "")
// finds it: the first of LC_ALL, LC_NUMERIC, LANG that is set and not empty.
const char* NumericLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

// The C locale and its UTF-8 form write a full stop: known without loading
// the locale's files, which C.UTF-8 (a common default) would cost. The UTF-8
// form is the system's own only while LOCPATH names no other locales.
bool IsCLocale(const char* name) {
  for (const char* c : {"", "C", "POSIX"})
    if (std::strcmp(name, c) == 0) return true;
  if (std::getenv("LOCPATH") != nullptr) return false;
  return std::strcmp(name, "C.UTF-8") == 0 || std::strcmp(name, "C.utf8") == 0;
}

}  // namespace

char LocaleDecimalSeparator() {
  if (IsCLocale(NumericLocaleName())) return '.';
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
