// Validates the input of a problem on a simple graph:
//   n m          1 <= n <= 100000, 0 <= m <= 200000, one space between
//   u v          m lines: 1 <= u, v <= n, u != v, no pair twice in either order
// every line ending in LF, nothing after the last. The stream checks the
// layout byte by byte and places each fault; the loops and the repeated
// pairs are the validator's to find and to place.
#include <cstdint>
#include <string>
#include <unordered_set>

#include "judgekit/judgekit.h"

using namespace judgekit;

namespace {

void ValidateSimpleGraph() {
  std::int64_t n = InputStream.ReadInteger(1, 100000);
  InputStream.ExpectSpace();
  std::int64_t m = InputStream.ReadInteger(0, 200000);
  InputStream.ExpectLineEnd();
  std::unordered_set<std::uint64_t> edges;
  edges.reserve(static_cast<std::size_t>(m));
  for (std::int64_t edge = 0; edge < m; ++edge) {
    std::uint64_t lineStart = InputStream.Offset();
    std::int64_t u = InputStream.ReadInteger(1, n);
    InputStream.ExpectSpace();
    std::uint64_t second = InputStream.Offset();
    std::int64_t v = InputStream.ReadInteger(1, n);
    std::string pair = std::to_string(u) + " " + std::to_string(v);
    if (u == v) InputStream.FaultAt(second, VerdictWrongAnswer, "Expected u != v, found the loop " + pair);
    // One key for both orders.
    std::uint64_t key = u < v ? static_cast<std::uint64_t>(u) << 32 | static_cast<std::uint64_t>(v)
                              : static_cast<std::uint64_t>(v) << 32 | static_cast<std::uint64_t>(u);
    if (!edges.insert(key).second)
      InputStream.FaultAt(lineStart, VerdictWrongAnswer, "Expected a new pair, found " + pair + " again");
    InputStream.ExpectLineEnd();
  }
  // Returning checks that nothing follows.
}

}  // namespace

int main(int argc, char** argv) { RunValidator(argc, argv, ValidateSimpleGraph); }
