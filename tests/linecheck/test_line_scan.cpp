#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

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

// CommonRun, one byte at a time: the bytes the two spans share before a byte
// 26, and the line ends in them.
std::size_t BytewiseCommonRun(const unsigned char* p, const unsigned char* q, std::size_t n, std::size_t& ends) {
  std::size_t same = 0;
  ends = 0;
  while (same < n && p[same] == q[same] && p[same] != 26) {
    if (p[same] == 13 || (p[same] == 10 && (same == 0 || p[same - 1] != 13))) ++ends;
    ++same;
  }
  return same;
}

// CommonRun on every tier of vectors the processor has (AVX-512, AVX2,
// baseline) against the bytewise definition.
void ExpectCommonRunOnEveryTier(const unsigned char* p, const unsigned char* q, std::size_t n,
                                const std::string& where) {
  std::size_t ends = 0;
  const std::size_t same = BytewiseCommonRun(p, q, n, ends);
  for (int tier = 0; tier < 3; ++tier) {
    linecheck::Avx512Allowed = tier == 0;
    linecheck::WideVectorsAllowed = tier < 2;
    std::uint64_t gotEnds = 0;
    EXPECT_EQ(CommonRun(p, q, n, gotEnds), same) << where << " tier " << tier;
    EXPECT_EQ(gotEnds, ends) << where << " tier " << tier;
  }
  linecheck::WideVectorsAllowed = linecheck::Avx512Allowed = true;
}

// Long common runs of plain lines with a rare CR, CR LF or byte 26, or a
// difference, placed anywhere, at the edges of 64-byte windows above all:
// the wide loops pass clean windows by a quicker test than the rest, and a
// CR in a window beside a clean one, or a CR closing a window before clean
// ones, must still count as the line end it is.
TEST(LineScan, CommonRunsWithRareLineEndsAgreeWithBytewiseDefinition) {
  std::mt19937 random(11);
  const unsigned char plain[] = {'1', ' ', '\n', 'x'};
  for (int round = 0; round < 4000; ++round) {
    const std::size_t n = 64 + random() % 1200, offset = random() % 64;
    std::vector<unsigned char> a(offset + n);
    for (auto& byte : a) byte = plain[random() % 4];
    if (offset > 0) a[offset - 1] = 'x';  // the byte before the span is never a CR
    unsigned char* p = a.data() + offset;
    const int rare = static_cast<int>(random() % 4);
    for (int k = 0; k < rare; ++k) {
      // Half of them at or beside a window's edge: the wide loops take
      // windows of 64 bytes from byte 48 on, after three of 16.
      std::size_t at = random() % n;
      if (random() % 2) {
        const std::size_t edges[] = {47, 48, 111, 112};
        at = std::min(n - 1, edges[random() % 4] + 64 * (random() % (n / 64 + 1)));
      }
      const int kind = static_cast<int>(random() % 4);
      p[at] = kind == 3 ? 26 : 13;
      if (kind == 2 && at + 1 < n) p[at + 1] = 10;
    }
    std::vector<unsigned char> b(p, p + n);
    if (random() % 3 == 0) b[random() % n] ^= static_cast<unsigned char>(1 + random() % 255);
    ExpectCommonRunOnEveryTier(p, b.data(), n, "round " + std::to_string(round));
    if (HasFailure()) return;
  }
}

// Runs long enough for the wide loops' per-lane line-end counters to be
// emptied, and to fill again, several times: at most 127 steps of 128
// bytes between emptyings.
TEST(LineScan, LongRunsOfLineEndsEmptyTheLaneCountersAgain) {
  for (std::size_t n : {std::size_t{33000}, std::size_t{70000}}) {
    const std::vector<unsigned char> a(n, '\n'), b(n, '\n');
    ExpectCommonRunOnEveryTier(a.data(), b.data(), n, "n " + std::to_string(n));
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

    ExpectCommonRunOnEveryTier(p, b.data(), n, "round " + std::to_string(round));
    if (HasFailure()) return;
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
