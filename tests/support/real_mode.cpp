// Test programs fix the arithmetic's mode before any test runs, as checkers do.
#include "judgekit/real80.h"

namespace {
const bool ModeSet = (judgekit::SetRealMode(), true);
}
