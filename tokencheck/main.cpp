// One tokencheck program: TOKENCHECK_SETTING, given by the build, names the
// settings it compares with (see CMakeLists.txt beside this file).
#include <string_view>

#include "judgekit/real_reading.h"
#include "judgekit/start_up.h"
#include "token_compare.h"

#ifndef TOKENCHECK_SETTING
#define TOKENCHECK_SETTING ""
#endif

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
static_assert(Find(TOKENCHECK_SETTING) != nullptr, "TOKENCHECK_SETTING names no setting");

// The one place a program's options are filled in. Called once the run has
// started: the tolerance is read by the library.
TokenOptions ProgramOptions() {
  constexpr const Setting* setting = Find(TOKENCHECK_SETTING);
  judgekit::Real80 tolerance = judgekit::ParseReal(setting->tolerance).value;
  return {setting->caseSensitive, false, setting->absolute, setting->relative, tolerance, tolerance};
}

}  // namespace

int main(int argc, char** argv) {
  judgekit::RunChecker(argc, argv, [] { tokencheck::CompareTokens(ProgramOptions()); });
}
