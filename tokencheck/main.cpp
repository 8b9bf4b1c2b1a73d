// One tokencheck program: TOKENCHECK_SETTING, given by the build, names the
// settings it compares with (see CMakeLists.txt beside this file); the
// default program's package twin takes the format's flags instead.
#include <string_view>

#include "judgekit/flags.h"
#include "judgekit/real_reading.h"
#include "judgekit/start_up.h"
#include "token_compare.h"

#ifndef TOKENCHECK_SETTING
#define TOKENCHECK_SETTING ""
#endif
// Named once, so that the macro ends here (the single source holds the library too).
constexpr std::string_view SettingName = TOKENCHECK_SETTING;
#undef TOKENCHECK_SETTING

namespace {

using tokencheck::TokenOptions;

// The settings the programs are built with, by the suffix of their names;
// "1e-N" is the format's float_tolerance: absolute or relative.
struct Setting {
  std::string_view name;
  bool caseSensitive, absolute, relative;
  const char* tolerance;
};
constexpr Setting Settings[] = {
    {"", false, false, false, "0"},      {"exact", true, false, false, "0"},
    {"1e-4", false, true, true, "1e-4"}, {"1e-6", false, true, true, "1e-6"},
    {"1e-9", false, true, true, "1e-9"},
};

constexpr const Setting* Find(std::string_view name) {
  for (const Setting& setting : Settings)
    if (setting.name == name) return &setting;
  return nullptr;
}
static_assert(Find(SettingName) != nullptr, "TOKENCHECK_SETTING names no setting");

// The default program takes the format's flags, which only the package
// convention carries: each switch, and the tolerances (float_tolerance is both
// at once). A settings program is its setting and takes none.
constexpr bool TakesFlags = SettingName.empty();

const judgekit::FlagDeclaration& Flags() {
  static const judgekit::FlagDeclaration flags =
      TakesFlags ? judgekit::CombinedFlags(judgekit::ComparisonSwitchFlags(), judgekit::FloatToleranceFlags())
                 : judgekit::FlagDeclaration{};
  return flags;
}

// The one place a program's options are filled in. Called once the run has
// started: the tolerance and the flags are read by the library.
TokenOptions ProgramOptions() {
  constexpr const Setting* setting = Find(SettingName);
  judgekit::Real80 tolerance = judgekit::ParseReal(setting->tolerance).value;
  TokenOptions options{setting->caseSensitive, false, setting->absolute, setting->relative, tolerance, tolerance};
  if (!TakesFlags) return options;
  options.caseSensitive = judgekit::FlagGiven("case_sensitive");
  options.spaceChangeSensitive = judgekit::FlagGiven("space_change_sensitive");
  judgekit::FloatTolerance given = judgekit::GivenFloatTolerance();
  options.absolute = given.absolute;
  options.relative = given.relative;
  options.absoluteTolerance = given.absoluteTolerance;
  options.relativeTolerance = given.relativeTolerance;
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  judgekit::RunChecker(argc, argv, [] { tokencheck::CompareTokens(ProgramOptions()); }, Flags());
}
