// A validator that takes flags, so that the end-to-end tables pass it
// arguments as judges pass input_validator_args: one line holding an integer
// from 1 to 10, or to the flag max's value; with the switch even, an even one.
// A max beyond 10^18 throws, as a validator's own bug would.
#include <cstdint>
#include <stdexcept>

#include "judgekit/judgekit.h"

namespace {

using namespace judgekit;

const FlagDeclaration& Flags() {
  static const FlagDeclaration flags = {{{"max", FlagReal}, {"even", FlagSwitch}}, {}};
  return flags;
}

void Validate() {
  double given = FlagGiven("max") ? DoubleFromReal80(FlagRealValue("max")) : 10;
  if (!(given <= 1e18)) throw std::out_of_range("max beyond 10^18");
  std::int64_t maximum = static_cast<std::int64_t>(given);
  std::uint64_t start = InputStream.Offset();
  std::int64_t value = InputStream.ReadInteger(1, maximum);
  if (FlagGiven("even") && value % 2 != 0) InputStream.FaultAt(start, VerdictWrongAnswer, "Expected an even integer");
  InputStream.ExpectLineEnd();
}

}  // namespace

int main(int argc, char** argv) { RunValidator(argc, argv, Validate, Flags()); }
