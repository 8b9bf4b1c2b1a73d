#include "judgekit/flags.h"
#include "judgekit/start_up.h"
#include "real_compare.h"

namespace {

// The format's flags, as far as one number has them: the tolerance flags in
// place of the default one, space_change_sensitive on the blanks around the
// numbers, case_sensitive nothing (a number has no case to ignore). The
// package program is the only one given flags.
const judgekit::FlagDeclaration& Flags() {
  static const judgekit::FlagDeclaration flags =
      judgekit::CombinedFlags(judgekit::ComparisonSwitchFlags(), judgekit::FloatToleranceFlags());
  return flags;
}

void Check() {
  realcheck::CompareReals(judgekit::GivenFloatTolerance(), judgekit::FlagGiven("space_change_sensitive"));
}

}  // namespace

int main(int argc, char** argv) { judgekit::RunChecker(argc, argv, Check, Flags()); }
