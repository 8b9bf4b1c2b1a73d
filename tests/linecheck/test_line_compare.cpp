#include "line_compare_fixture.h"

namespace judgekit::testing {
namespace {

Outcome Ok() { return {0, "ok Ok\r\n"}; }
Outcome Wrong(int line, std::string expected, std::string found) {
  return {1, "wrong answer Line " + std::to_string(line) + " - expected: \"" + expected + "\", found: \"" +
                 found + "\"\r\n"};
}
Outcome NotEnough(std::string line) {
  return {2, "wrong output format Not enough lines! \"" + line + "\" expected\r\n"};
}
Outcome Extra(std::string line) {
  return {2, "wrong output format Extra lines! \"" + line + "\" encountered\r\n"};
}

// 0: every vector tier the processor has; 1: AVX2 at most; 2: the baseline.
void UseTier(int tier) {
  linecheck::WideVectorsAllowed = tier < 2;
  linecheck::Avx512Allowed = tier < 1;
}

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int k = 0; k < times; ++k) text += piece;
  return text;
}

TEST_F(LineCompareTest, Verdicts) {
  struct Row {
    std::string output, answer;
    Outcome outcome;
  };
  const Row rows[] = {
      {"1 2\n3\n", "1 2\n3\n", Ok()},
      {"1\r\n2\r\n", "1\n2\n", Ok()},
      {"a  \nb\n", "a\nb   \n", Ok()},
      {"a  \nx  \n", "a\ny \n", Wrong(2, "y", "x")},
      {"a\t\n", "a\n", Wrong(1, "a", "a\t")},
      {" a\n", "a\n", Wrong(1, "a", " a")},
      {"Yes\n", "yes\n", Wrong(1, "yes", "Yes")},
      {"   \nb\n", "\nb\n", Ok()},
      {"a\nb", "a\nb\n", Ok()},
      {"a\n\n \t\n\n", "a", Ok()},
      {"a", "a\n\n  \t \r\n", Ok()},
      {"a\n\nb\n", "a\nb\n", Wrong(2, "b", "")},
      {"a\n\rb\n", "a\nb\n", Wrong(2, "b", "")},
      {"a", "a\n\t\t\n", Ok()},
      {"a\n\n", "a\n\t\t\n", Wrong(2, "\t\t", "")},
      {"", "", Ok()},
      {"", "x y\n", NotEnough("x y")},
      {"x\n", "", Extra("x")},
      {"a\n", "a\n\n\tb c  \nd\n", NotEnough("b c  ")},
      {"a\n  \n\t more  \n", "a\n", Extra("more  ")},
      {"a\n\x1a"
       "junk\n",
       "a\n \n", Ok()},
      {"a\n\x1a"
       "b\n",
       "a\nb\n", NotEnough("b")},
      {"x\n", "y\n", Wrong(1, "y", "x")},
      {"1 2 3\n", "1 2 4\n", Wrong(1, "1 2 4", "1 2 3")},
      {"abc  x\n", "abc\n", Wrong(1, "abc", "abc  x")},
      {"abc\r\r\n", "abc\n\n", Ok()},
      {"abc\rdef", "abc\r\ndeg", Wrong(2, "deg", "def")},
      {std::string("a\0b\n", 4), std::string("a\0c\n", 4),
       Wrong(1, std::string("a\0c", 3), std::string("a\0b", 3))},
      // Inside a line, a window of nothing but spaces is kept, however
      // apart the line ends are: here a whole window more than the answer.
      {Repeat("7\r\n", 20) + Repeat("1" + std::string(100, ' ') + "2\r\n", 3),
       Repeat("7\n", 20) + Repeat("1" + std::string(36, ' ') + "2\n", 3),
       Wrong(21, "1" + std::string(36, ' ') + "2", "1" + std::string(100, ' ') + "2")},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Compare(row.output, row.answer), row.outcome)
        << ::testing::PrintToString(row.output) << " against " << ::testing::PrintToString(row.answer);
    EXPECT_EQ(Compare(row.output, row.answer, ReferenceCompare), row.outcome) << "reference";
  }
}

TEST_F(LineCompareTest, LongLinesAcrossBlocks) {
  std::string common(3 * BlockSize + 5, 'q');
  for (std::size_t i = 0; i < common.size(); i += 7) common[i] = 'w';
  // Matching long lines, then a difference: the comment quotes whole lines.
  EXPECT_EQ(Compare(common + "\n" + common + "x\n", common + "\n" + common + "y\n"),
            Wrong(2, common + "y", common + "x"));
  // Trailing spaces after a long common start, across a block boundary.
  EXPECT_EQ(Compare(common + std::string(BlockSize + 2, ' ') + "\nz", common + "\r\nz"), Ok());
  EXPECT_EQ(Compare(common + std::string(BlockSize + 2, ' ') + "t\n", common + "\n"),
            Wrong(1, common, common + std::string(BlockSize + 2, ' ') + "t"));
}

TEST_F(LineCompareTest, LineNumbersCountEveryKindOfLineEnd) {
  std::string output, answer;
  const char* ends[] = {"\n", "\r", "\r\n"};
  for (int i = 0; i < 3000; ++i) {
    output += std::to_string(i) + ends[i % 3];
    answer += std::to_string(i) + ends[(i / 2) % 3];
  }
  output += "last\n";
  answer += "lost\n";
  EXPECT_EQ(Compare(output, answer), Wrong(3001, "lost", "last"));
}

TEST_F(LineCompareTest, AgreesWithTheLineByLineReference) {
  std::mt19937 random(20261222);
  for (int i = 0; i < 4000; ++i) {
    FilePair pair = RandomPair(random);
    Outcome expected = Compare(pair.output, pair.answer, ReferenceCompare);
    Outcome got = Compare(pair.output, pair.answer);
    ASSERT_EQ(got, expected) << "case " << i << ": " << ::testing::PrintToString(pair.output) << " against "
                             << ::testing::PrintToString(pair.answer);
  }
}

// Equal lines that differ as bytes, at every vector alignment and, on tiny
// blocks, across every boundary; a few files cross the real block size too.
TEST_F(LineCompareTest, AgreesWithTheReferenceOnLongerLines) {
  std::mt19937 random(20261223);
  for (int i = 0; i < 300; ++i) {
    // Each tier in turn where the processor has it: AVX-512, AVX2, baseline.
    UseTier(i % 3);
    std::size_t size = i < 4 ? BlockSize + BlockSize / 4 + 3000 : 3000;
    FilePair pair = RandomLongPair(random, size);
    Outcome expected = Compare(pair.output, pair.answer, ReferenceCompare);
    Outcome got = Compare(pair.output, pair.answer);
    ASSERT_EQ(got, expected) << "case " << i << ": " << ::testing::PrintToString(pair.output.substr(0, 2000))
                             << " against " << ::testing::PrintToString(pair.answer.substr(0, 2000));
  }
  UseTier(0);
}

// The lines of a file written plainly: LF ends, no trailing spaces, nothing
// after a byte 26. Equal to the file's lines, with nothing to drop.
std::string Plain(const std::string& text) {
  std::string plain, line;
  for (std::size_t k = 0; k < text.size() && text[k] != '\x1a'; ++k) {
    if (text[k] != '\r' && text[k] != '\n') {
      line += text[k];
      continue;
    }
    if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    plain += line + '\n';
    line.clear();
  }
  return plain + line;
}

// Where one side has nothing to drop, it is compared as it stands; it may
// turn unplain partway (its second half as it was), and a byte may differ.
TEST_F(LineCompareTest, AgreesWithTheReferenceWhereOneSideIsPlain) {
  std::mt19937 random(20261225);
  for (int i = 0; i < 240; ++i) {
    UseTier(i % 3);
    FilePair pair = RandomLongPair(random, i < 3 ? BlockSize + 5000 : 4000);
    std::string& plain = i % 2 ? pair.output : pair.answer;
    const std::string& other = i % 2 ? pair.answer : pair.output;
    plain = Plain(other);
    if (random() % 4 == 0) {
      std::size_t half = other.size() / 2;
      while (half < other.size() && other[half - 1] != '\n') ++half;
      plain = Plain(other.substr(0, half)) + other.substr(half);
    }
    if (random() % 2 == 0 && !plain.empty()) plain[random() % plain.size()] = "x \r\n\x1a" "5"[random() % 6];
    Outcome expected = Compare(pair.output, pair.answer, ReferenceCompare);
    Outcome got = Compare(pair.output, pair.answer);
    ASSERT_EQ(got, expected) << "case " << i << ": " << ::testing::PrintToString(pair.output.substr(0, 2000))
                             << " against " << ::testing::PrintToString(pair.answer.substr(0, 2000));
  }
  UseTier(0);
}

// What the packed pass meets inside a window or at its edges, on every
// tier: a line number far into equal lines, runs of trailing spaces across
// one and two window edges, spaces inside a line reaching a window's end,
// a CR LF split by a window's edge, a byte 26 in the answer.
TEST_F(LineCompareTest, PackedWindowsKeepEveryVerdict) {
  const std::string many = Repeat("12 345 6789\r\n", 1500), manyLf = Repeat("12 345 6789\n", 1500);
  const std::string spaced = Repeat("5" + std::string(130, ' ') + "\r\n", 300), spacedLf = Repeat("5\n", 300);
  const std::string inner = Repeat("5" + std::string(70, ' ') + "6\r\n", 300);
  const std::string innerLf = Repeat("5" + std::string(70, ' ') + "6\n", 300);
  // Lines of 63 bytes and a CR LF: every window's last byte a CR in turn.
  const std::string split = Repeat(std::string(63, 'k') + "\r\n", 200);
  const std::string splitLf = Repeat(std::string(63, 'k') + "\n", 200);
  struct Row {
    std::string output, answer;
    Outcome outcome;
  };
  const Row rows[] = {
      {many + "last\r\n" + many, manyLf + "lost\n" + manyLf, Wrong(1501, "lost", "last")},
      {many + many + "x", manyLf + manyLf + "x \n", Ok()},
      {spaced + "7 \r\n", spacedLf + "7\n", Ok()},
      {spaced + "7" + std::string(100, ' ') + "8\n", spacedLf + "7 8\n",
       Wrong(301, "7 8", "7" + std::string(100, ' ') + "8")},
      {inner, innerLf, Ok()},
      {inner, Repeat("5" + std::string(69, ' ') + "6\n", 300),
       Wrong(1, "5" + std::string(69, ' ') + "6", "5" + std::string(70, ' ') + "6")},
      {split + "9\r\n", splitLf + "9\n", Ok()},
      {split + "\n9\r\n", splitLf + "9\n", Wrong(201, "9", "")},
      {many + "end\n", manyLf + "end\n\x1a" + "more\n", Ok()},
      {many + "end\nmore\n", manyLf + "end\n\x1a" + "more\n", Extra("more")},
      {manyLf + "end  \n", many + "end\r\n", Ok()},
      {std::string(3000, '\n'), std::string(3000, '\r'), Ok()},
  };
  for (int tier = 0; tier < 3; ++tier) {
    UseTier(tier);
    for (const Row& row : rows) {
      EXPECT_EQ(Compare(row.output, row.answer), row.outcome)
          << "tier " << tier << ": " << ::testing::PrintToString(row.output.substr(0, 200));
      EXPECT_EQ(Compare(row.output, row.answer, ReferenceCompare), row.outcome) << "reference";
    }
  }
  UseTier(0);
}

// Runs of trailing spaces of lengths about a window's size and its
// multiples, starting at every offset of a window, against lines without
// them, on every tier: a long run is passed at once to its line end (LF, CR
// LF), and what follows the runs is still judged at its own line: a line
// that differs, a run inside a line, an answer with trailing spaces of its
// own, a byte 26.
TEST_F(LineCompareTest, RunsOfTrailingSpacesAtEveryOffset) {
  const std::size_t lengths[] = {1, 15, 16, 17, 48, 63, 64, 65, 80, 100, 127, 128, 129, 192, 193, 300, 5000};
  for (std::size_t length : lengths) {
    const std::string spaces(length, ' ');
    std::string output, answer;
    const int lines = 70;
    for (int k = 0; k < lines; ++k) {
      const std::string content = std::to_string(k) + std::string(static_cast<std::size_t>(k), 'z');
      output += content + spaces + (k % 3 == 0 ? "\r\n" : "\n");
      answer += content + "\n";
    }
    struct Row {
      std::string output, answer;
      Outcome outcome;
    };
    const Row rows[] = {
        {output, answer, Ok()},
        {output + "last" + spaces + "\n", answer + "lost\n", Wrong(lines + 1, "lost", "last")},
        {output + "7" + spaces + "8\n", answer + "78\n", Wrong(lines + 1, "78", "7" + spaces + "8")},
        {output + "end" + spaces + "\r\n" + output, answer + "end  \n" + answer, Ok()},
        {output + "9" + spaces + "\n\x1a" + "junk\n", answer + "9\n", Ok()},
    };
    for (int tier = 0; tier < 3; ++tier) {
      UseTier(tier);
      for (const Row& row : rows) {
        EXPECT_EQ(Compare(row.output, row.answer), row.outcome)
            << "tier " << tier << ", runs of " << length << ": "
            << ::testing::PrintToString(row.output.substr(row.output.size() - std::min<std::size_t>(row.output.size(), 200)));
        EXPECT_EQ(Compare(row.output, row.answer, ReferenceCompare), row.outcome) << "reference";
      }
    }
  }
  UseTier(0);
}

// Each way of passing equal lines quickly, placed where the output's first
// block ends: a CR as its last byte with the LF in the next block, a run of
// spaces across the boundary, runs of empty lines, and a byte 26 inside a
// vector's width of identical bytes.
TEST_F(LineCompareTest, FastPathsMeetTheBlockBoundary) {
  // Lines that take exactly `size` bytes written with line ends of
  // `endLength` bytes.
  auto linesOf = [](std::size_t size, std::size_t endLength) {
    std::vector<std::string> lines;
    while (size >= 12 + endLength + 4 + endLength) {
      lines.push_back("12345 678901");
      size -= 12 + endLength;
    }
    if (size >= endLength) lines.push_back(std::string(size - endLength, '7'));
    return lines;
  };
  auto render = [](const std::vector<std::string>& lines, const std::string& end) {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
  };
  auto repeat = [](const std::string& piece, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) text += piece;
    return text;
  };
  const std::size_t edge = BlockSize;  // offset of the output's second block
  // The CR of the last line's CR LF is the block's last byte.
  const auto toCr = linesOf(edge + 1, 2);
  // Whatever comes next starts a little before the boundary.
  const auto before = linesOf(edge > 64 ? edge - 30 : 0, 1);
  const auto beforeOdd = linesOf(edge > 64 ? edge - 31 : 1, 1);
  const int crLines = static_cast<int>(toCr.size()), beforeLines = static_cast<int>(before.size());
  const std::string spaces(60, ' ');
  struct Row {
    std::string output, answer;
    Outcome outcome;
  };
  const Row rows[] = {
      {render(toCr, "\r\n") + "1 2 3\r\n44 55\r\n", render(toCr, "\n") + "1 2 3\n44 55\n", Ok()},
      {render(toCr, "\r\n") + "1 2 3\r\n44 56\r\n", render(toCr, "\n") + "1 2 3\n44 55\n",
       Wrong(crLines + 2, "44 55", "44 56")},
      {render(before, "\n") + "9" + spaces + "\r\n1 2\n", render(before, "\n") + "9\n1 2\n", Ok()},
      {render(before, "\n") + "9" + spaces + "0\r\n", render(before, "\n") + "9\n",
       Wrong(beforeLines + 1, "9", "9" + spaces + "0")},
      {render(before, "\n") + "9" + std::string(300, ' ') + "\r\n1 2\n", render(before, "\n") + "9\n1 2\n", Ok()},
      {render(before, "\n") + repeat("\r\n", 40) + "7\n", render(before, "\n") + repeat("\n", 40) + "7\n",
       Ok()},
      {render(beforeOdd, "\n") + repeat("\r\n", 40) + "7\n",
       render(beforeOdd, "\n") + repeat("\n", 40) + "7\n", Ok()},
      {render(before, "\n") + repeat("\r", 40) + "7\n", render(before, "\n") + repeat("\n", 40) + "7\n",
       Ok()},
      {render(before, "\n") + repeat("\n", 41) + "7\n", render(before, "\n") + repeat("\r\n", 40) + "7\n",
       Wrong(beforeLines + 41, "7", "")},
      {render(before, "\n") + "1234567\x1a"
                              "89 differs\n",
       render(before, "\n") + "1234567\x1a"
                              "89 is other\n",
       Ok()},
      {render(before, "\n") + "1234567\x1a"
                              "89\n",
       render(before, "\n") + "123456789\n", Wrong(beforeLines + 1, "123456789", "1234567")},
  };
  for (const Row& row : rows) {
    std::string tail = row.output.substr(row.output.size() > 120 ? row.output.size() - 120 : 0);
    EXPECT_EQ(Compare(row.output, row.answer), row.outcome) << ::testing::PrintToString(tail);
    EXPECT_EQ(Compare(row.output, row.answer, ReferenceCompare), row.outcome) << "reference";
  }
}

}  // namespace
}  // namespace judgekit::testing
