#include <gtest/gtest.h>

#include <random>

#include "line_compare.h"
#include "line_scan.h"

namespace linecheck {
namespace {

// Random spans rich in CR and LF at every alignment, against one-byte-at-a-time definitions.
TEST(LineScan, AgreesWithBytewiseDefinitions) {
  std::mt19937 random(42);
  const unsigned char alphabet[] = {'\r', '\n', 'a', ' ', 0, 255};
  for (int round = 0; round < 3000; ++round) {
    std::size_t n = random() % 300;
    std::vector<unsigned char> a(n + 1);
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
  }
}

// The scans of the in-place comparison, on spans of every length up to a few
// vectors and at every alignment, against one-byte-at-a-time definitions.
TEST(LineScan, RunsAgreeWithBytewiseDefinitions) {
  std::mt19937 random(7);
  const unsigned char alphabet[] = {'\r', '\n', ' ', '1', 26, 0};
  for (int round = 0; round < 20000; ++round) {
    // Now and then a span long enough for the line-end counters of the
    // long loops to be emptied on the way.
    std::size_t n = round % 500 == 0 ? 20000 + random() % 200 : random() % 200, offset = random() % 16;
    // Spans mostly of one kind of byte, so that long runs occur.
    unsigned char common = alphabet[random() % 6];
    int density = static_cast<int>(random() % 8);
    std::vector<unsigned char> a(offset + n + 1), b;
    for (auto& byte : a) byte = static_cast<int>(random() % 8) < density ? alphabet[random() % 6] : common;
    if (offset > 0) a[offset - 1] = 'x';  // the byte before the span is never a CR
    const unsigned char* p = a.data() + offset;
    b.assign(p, p + n);
    if (n > 0 && random() % 2) b[random() % n] ^= static_cast<unsigned char>(1 + random() % 255);

    std::size_t same = 0, ends = 0;
    while (same < n && p[same] == b[same] && p[same] != 26) {
      if (p[same] == 13 || (p[same] == 10 && (same == 0 || p[same - 1] != 13))) ++ends;
      ++same;
    }
    // On the baseline vectors too, where wider ones exist.
    for (bool wide : {true, false}) {
      linecheck::WideVectorsAllowed = wide;
      std::uint64_t gotEnds = 0;
      ASSERT_EQ(CommonRun(p, b.data(), n, gotEnds), same) << "round " << round << (wide ? "" : ", baseline");
      ASSERT_EQ(gotEnds, ends) << "round " << round << (wide ? "" : ", baseline");
    }
    linecheck::WideVectorsAllowed = true;
    if (n >= 200) continue;  // the other scans have no long loop of their own to reach

    auto run = [&](auto in) {
      std::size_t k = 0;
      while (k < n && in(p[k])) ++k;
      return k;
    };
    ASSERT_EQ(SpaceRun(p, n), run([](unsigned char c) { return c == ' '; })) << "round " << round;
    std::size_t lineEndRun = run([](unsigned char c) { return c == 13 || c == 10; });
    ASSERT_EQ(LineEndRun(p, n), lineEndRun) << "round " << round;
    ASSERT_EQ(LineRun(p, n), run([](unsigned char c) { return c != 13 && c != 10 && c != 26; }))
        << "round " << round;

    // Past the count-th line end of a run of line ends, for every count.
    std::size_t total = CountLineEnds(p, lineEndRun);
    for (std::size_t count = 1; count <= total; ++count) {
      std::size_t at = 0, seen = 0;
      while (seen < count) {
        if (p[at] == 13 || at == 0 || p[at - 1] != 13) ++seen;
        if (seen < count) ++at;
      }
      std::size_t past = at + 1 + (p[at] == 13 && at + 1 < lineEndRun && p[at + 1] == 10);
      ASSERT_EQ(PassLineEnds(p, lineEndRun, count), past) << "round " << round << " count " << count;
    }
  }
}

}  // namespace
}  // namespace linecheck
