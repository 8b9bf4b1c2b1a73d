// Flags: the declarations, reading the command line against one, and the
// readers a main routine uses.
#include "judgekit/flags.h"

#include <string>

#include "judgekit/real_reading.h"
#include "judgekit/real_tolerance.h"
#include "judgekit/verdicts.h"
#include "platform/platform.h"
#include "run/flags_internals.h"
#include "run/run_state.h"

namespace judgekit {

// Checks the command line against the declaration held in ThisRun() and answers a checker's
// questions about what was given. ReadFlags stores name and text pairs in the run state, and the
// readers look names up there, so the declaration must be set before ReadFlags and ReadFlags must
// run before a reader. A bad command line, or a checker asking for a name it did not declare, ends
// the run through Finish with VerdictFail. Numbers are stored as text and parsed again at each
// read, after ReadFlags has already proved them well formed.
FlagDeclaration CombinedFlags(FlagDeclaration first, const FlagDeclaration& second) {
  first.flags.insert(first.flags.end(), second.flags.begin(), second.flags.end());
  first.conflicts.insert(first.conflicts.end(), second.conflicts.begin(), second.conflicts.end());
  return first;
}

// Only the combined flag excludes the others: an absolute and a relative tolerance may be given
// together, since no pair joins those two.
FlagDeclaration FloatToleranceFlags() {
  return {{{"float_relative_tolerance", FlagTolerance},
           {"float_absolute_tolerance", FlagTolerance},
           {"float_tolerance", FlagTolerance}},
          {{"float_tolerance", "float_relative_tolerance"}, {"float_tolerance", "float_absolute_tolerance"}}};
}

FlagDeclaration ComparisonSwitchFlags() {
  return {{{"case_sensitive", FlagSwitch}, {"space_change_sensitive", FlagSwitch}}, {}};
}

namespace {

// The first match wins, so if CombinedFlags joined two rules of one name, the kind in the first
// declaration holds. Null means undeclared.
const FlagRule* DeclaredRule(std::string_view name) {
  for (const FlagRule& rule : ThisRun().declaredFlags.flags)
    if (rule.name == name) return &rule;
  return nullptr;
}

// Null means not given. A given switch has an empty value, so callers test the pointer, not the
// text.
const std::string* GivenValue(std::string_view name) {
  for (const auto& [given, value] : ThisRun().givenFlags)
    if (given == name) return &value;
  return nullptr;
}

std::string FlagQuoted(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  quoted += '"';
  return quoted;
}

[[noreturn]] void UnknownFlag(std::string_view flag) {
  std::string failure = "Unknown flag " + FlagQuoted(flag) + "; known flags: ";
  const auto& declared = ThisRun().declaredFlags.flags;
  if (declared.empty()) failure += "none";
  for (std::size_t i = 0; i < declared.size(); ++i) {
    if (i != 0) failure += ", ";
    failure += declared[i].name;
  }
  Finish(VerdictFail, failure);
}

// Whole, finite, and for a tolerance not negative.
bool WellFormed(const std::string& text, FlagKind kind) {
  // ParseReal stops at a zero byte, so without this test "1", a zero byte and junk would pass as
  // 1.
  if (text.empty() || text.find('\0') != std::string::npos) return false;
  ParsedReal parsed = ParseReal(text);
  if (parsed.errorPosition != 0) return false;
  const Real80 infinity = Real80FromBits(Real80InfinityBits(false));
  // Less is false for a NaN, so the negated test refuses NaN as well as both infinities.
  if (!Less(Abs(parsed.value), infinity)) return false;
  return kind != FlagTolerance || !Less(parsed.value, Real80FromInteger(0));
}

const FlagRule& RuleAsked(std::string_view name) {
  const FlagRule* rule = DeclaredRule(name);
  if (rule == nullptr) Finish(VerdictFail, "Checker asked for the undeclared flag " + FlagQuoted(name));
  return *rule;
}

}  // namespace

void ReadFlags(int first) {
  RunState& run = ThisRun();
  // Leftover entries would make the first flag read look given twice.
  run.givenFlags.clear();
  int count = platform::ArgumentCount();
  for (int index = first; index <= count; ++index) {
    std::string flag = platform::Argument(index);
    const FlagRule* rule = DeclaredRule(flag);
    if (rule == nullptr) UnknownFlag(flag);
    if (GivenValue(flag) != nullptr) Finish(VerdictFail, "Flag " + FlagQuoted(flag) + " is given twice");
    // Both ends of the pair are tried, so a conflict is found at the later flag whichever order
    // the two come in.
    for (const FlagConflict& conflict : run.declaredFlags.conflicts) {
      const std::string* other = conflict.first == flag    ? &conflict.second
                                 : conflict.second == flag ? &conflict.first
                                                           : nullptr;
      if (other != nullptr && GivenValue(*other) != nullptr)
        Finish(VerdictFail, "Flags " + FlagQuoted(*other) + " and " + FlagQuoted(flag) + " can not be given together");
    }
    std::string value;
    if (rule->kind != FlagSwitch) {
      if (index == count) Finish(VerdictFail, "Flag " + FlagQuoted(flag) + " needs a value");
      // The next argument is taken as the value even if it spells a flag's name, and the loop then
      // steps past it.
      value = platform::Argument(++index);
      if (rule->kind != FlagText && !WellFormed(value, rule->kind))
        Finish(VerdictFail, "Flag " + FlagQuoted(flag) + " has a malformed value " + FlagQuoted(value));
    }
    // Stored only after every check, so the duplicate and conflict searches above see earlier
    // flags only.
    run.givenFlags.emplace_back(std::move(flag), std::move(value));
  }
}

bool FlagGiven(std::string_view name) {
  RuleAsked(name);
  return GivenValue(name) != nullptr;
}

// Empty for a flag not given and for a given switch alike; FlagGiven tells them apart. The view
// points into the run state's stored text.
std::string_view FlagValueText(std::string_view name) {
  RuleAsked(name);
  const std::string* value = GivenValue(name);
  return value == nullptr ? std::string_view() : std::string_view(*value);
}

Real80 FlagRealValue(std::string_view name) {
  const FlagRule& rule = RuleAsked(name);
  if (rule.kind != FlagReal && rule.kind != FlagTolerance)
    Finish(VerdictFail, "Checker read the flag " + FlagQuoted(name) + ", which takes no number, as a number");
  const std::string* value = GivenValue(name);
  if (value == nullptr) Finish(VerdictFail, "Checker read the flag " + FlagQuoted(name) + ", which was not given");
  return ParseReal(*value).value;
}

// The checker must have declared all three names, or FlagGiven ends the run. The conflicts in
// FloatToleranceFlags keep the later branches from overwriting what float_tolerance set.
FloatTolerance GivenFloatTolerance() {
  FloatTolerance tolerance;
  if (FlagGiven("float_tolerance")) {
    tolerance.absolute = tolerance.relative = true;
    tolerance.absoluteTolerance = tolerance.relativeTolerance = FlagRealValue("float_tolerance");
  }
  if (FlagGiven("float_absolute_tolerance")) {
    tolerance.absolute = true;
    tolerance.absoluteTolerance = FlagRealValue("float_absolute_tolerance");
  }
  if (FlagGiven("float_relative_tolerance")) {
    tolerance.relative = true;
    tolerance.relativeTolerance = FlagRealValue("float_relative_tolerance");
  }
  return tolerance;
}

// Passing either test is enough: for 1000 against 1000.5, an absolute 0.1 fails, but a relative
// 0.001 gives a bound of 1 and passes.
bool WithinFloatTolerance(Real80 expected, Real80 found, const FloatTolerance& tolerance) {
  if (tolerance.absolute && WithinTolerance(expected, found, ToleranceAbsolute, tolerance.absoluteTolerance))
    return true;
  if (tolerance.relative && WithinTolerance(expected, found, ToleranceRelative, tolerance.relativeTolerance))
    return true;
  // With no tolerance given, a zero bound leaves only equal numbers accepted.
  return WithinTolerance(expected, found, ToleranceAbsolute, Real80FromInteger(0));
}

}  // namespace judgekit
