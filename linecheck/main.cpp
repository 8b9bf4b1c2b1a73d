#include "byte_compare.h"
#include "judgekit/flags.h"
#include "judgekit/start_up.h"
#include "line_compare.h"

namespace {

// The format's two switches, as far as lines have them: linecheck is case
// sensitive already, and space_change_sensitive takes spaces and line ends
// as they are. The package program is the only one given flags.
void Check() {
  if (judgekit::FlagGiven("space_change_sensitive")) linecheck::CompareBytes();
  linecheck::CompareLines();
}

}  // namespace

int main(int argc, char** argv) { judgekit::RunChecker(argc, argv, Check, judgekit::ComparisonSwitchFlags()); }
