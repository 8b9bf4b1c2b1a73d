// Flags: the words a judge passes after a checker's files. The problem package
// format passes the problem's validator flags after the feedback directory,
// `prog <input> <answer> <feedback-dir> [<flags>...] < <output>`; the classic
// and CMS conventions carry none, so under them no flag is ever given.
//
// A checker declares the flags it takes and hands the declaration to the run
// (RunChecker or RunCustomChecker, start_up.h); the run reads the command
// line against it before the main routine starts. An undeclared flag, a
// value that is missing or malformed, a flag given twice or two flags that
// exclude each other end the run as a FAIL naming the flag. The main routine
// then reads what was given:
//
//   const FlagDeclaration Flags = {{{"wide", FlagSwitch}, {"limit", FlagReal}}, {}};
//   void Check() { if (FlagGiven("wide")) ...; Real80 limit = FlagRealValue("limit"); ... }
//   int main(int argc, char** argv) { RunCustomChecker(argc, argv, Check, Flags); }
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "judgekit/real80.h"

namespace judgekit {

enum FlagKind {
  FlagSwitch,     // the word alone
  FlagText,       // the word, then one argument: any text
  FlagReal,       // the word, then a number as ParseReal reads it, whole and finite
  FlagTolerance,  // a FlagReal that is not negative
};

struct FlagRule {
  std::string name;
  FlagKind kind;
};

// Two flags that must not be given together.
struct FlagConflict {
  std::string first;
  std::string second;
};

struct FlagDeclaration {
  std::vector<FlagRule> flags;
  std::vector<FlagConflict> conflicts;
};

// Both declarations in one, as a checker taking the ready-made ones below and
// its own needs them.
FlagDeclaration CombinedFlags(FlagDeclaration first, const FlagDeclaration& second);

// The format's three tolerance flags, each taking ε (FlagTolerance):
// float_absolute_tolerance ε, float_relative_tolerance ε, and float_tolerance
// ε, which is both at once and so excludes each of the other two.
FlagDeclaration FloatToleranceFlags();

// The format's two comparison switches, case_sensitive and
// space_change_sensitive.
FlagDeclaration ComparisonSwitchFlags();

// Reading, from the main routine on (the command line has been read by then).
// Asking for a name the checker did not declare is the checker's own fault:
// the run ends as a FAIL naming it.

// Whether the flag was given.
bool FlagGiven(std::string_view name);
// The value's text as given; empty for a switch or a flag not given.
std::string_view FlagValueText(std::string_view name);
// A FlagReal or FlagTolerance flag's value, read by ParseReal from its text:
// the same bits ParseReal gives. Asked of a flag that was not given, a FAIL.
Real80 FlagRealValue(std::string_view name);

// The tolerance the three tolerance flags give: each tolerance on when its
// flag, or float_tolerance, was given.
struct FloatTolerance {
  bool absolute = false;
  bool relative = false;
  Real80 absoluteTolerance{};
  Real80 relativeTolerance{};
};
// Read once the run has begun; needs FloatToleranceFlags() in the declaration.
FloatTolerance GivenFloatTolerance();
// True when found is within a tolerance that is on: |found - expected| <=
// absoluteTolerance, or <= relativeTolerance * |expected| (within either
// when both are on); with neither on, only when they are equal (as
// WithinTolerance with ε = 0).
bool WithinFloatTolerance(Real80 expected, Real80 found, const FloatTolerance& tolerance);

}  // namespace judgekit
