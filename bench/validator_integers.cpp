// validator_integers < file: an input validator as a problem setter writes
// one, for a first line "n" (1 <= n <= 5000000), then n lines "a b", each
// from -10^9 to 10^9, one space between, every line ending in LF, nothing
// after the last. Exit 0 valid (run_validator.py).
#include <cstdint>

#include "judgekit/judgekit.h"

using namespace judgekit;

namespace {

void ValidatePairs() {
  std::int64_t n = InputStream.ReadInteger(1, 5000000);
  InputStream.ExpectLineEnd();
  for (std::int64_t i = 0; i < n; ++i) {
    InputStream.ReadInteger(-1000000000, 1000000000);
    InputStream.ExpectSpace();
    InputStream.ReadInteger(-1000000000, 1000000000);
    InputStream.ExpectLineEnd();
  }
  // Returning checks that nothing follows.
}

}  // namespace

int main(int argc, char** argv) { RunValidator(argc, argv, ValidatePairs); }
