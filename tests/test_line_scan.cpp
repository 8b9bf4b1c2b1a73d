#include <gtest/gtest.h>

#include <random>

#include "line_scan.h"

namespace linecheck {
namespace {

// Random spans rich in CR and LF at every alignment, against one-byte-at-a-time definitions.
TEST(LineScan, AgreesWithBytewiseDefinitions) {
  std::mt19937 random(42);
  const unsigned char alphabet[] = {'\r', '\n', 'a', ' ', 0, 255};
  for (int round = 0; round < 3000; ++round) {
    std::size_t n = random() % 300;
    std::vector<unsigned char> a(n + 1), b;
    for (auto& byte : a) byte = alphabet[random() % 6];
    a[0] = 'x';  // the byte before the span is never a CR
    const unsigned char* p = a.data() + 1;
    std::size_t ends = 0, last = n;
    for (std::size_t i = 0; i < n; ++i) {
      bool cr = p[i] == 13, lf = p[i] == 10;
      if (cr || (lf && (i == 0 || p[i - 1] != 13))) ++ends;
      if (cr || lf) last = i;
    }
    EXPECT_EQ(CountLineEnds(p, n), ends) << "round " << round;
    EXPECT_EQ(LastLineEnd(p, n), last) << "round " << round;
    b.assign(p, p + n);
    std::size_t differ = n == 0 ? 0 : random() % (n + 1);
    if (differ < n) b[differ] ^= 1;
    EXPECT_EQ(CommonPrefix(p, b.data(), n), differ < n ? differ : n) << "round " << round;
  }
}

}  // namespace
}  // namespace linecheck
