// validator_rows < file: the validator of validator_integers.cpp as a
// problem setter writes it with the table reader: a first line "n"
// (1 <= n <= 5000000), then n lines "a b", each from -10^9 to 10^9, one
// space between, every line ending in LF, nothing after the last. Exit 0
// valid (run_validator.py).
#include <cstdint>

#include "judgekit/judgekit.h"

using namespace judgekit;

namespace {

void ValidatePairs() {
  std::int64_t n = InputStream.ReadInteger(1, 5000000);
  InputStream.ExpectLineEnd();
  InputStream.ReadIntegerRows(static_cast<std::uint64_t>(n), 2, -1000000000, 1000000000);
  // Returning checks that nothing follows.
}

}  // namespace

int main(int argc, char** argv) { RunValidator(argc, argv, ValidatePairs); }
