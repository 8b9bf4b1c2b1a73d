/*
 * Checks linecheck::CompareLines against fixed verdicts and against ReferenceCompare, a plain
 * line-by-line form of the same rule. Compare writes two texts to scratch files; RunOn opens them
 * as the output and answer streams and runs a routine to its exit, and the exit code and recorded
 * text form an Outcome. RandomPair supplies nearly equal texts for the two randomized tests, the
 * second of which sends them through pipes. The streams and the recording are global, so each run
 * starts by resetting them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "judgekit/in_stream.h"
#include "judgekit/verdicts.h"
#include "line_compare.h"
#include "recording_platform.h"
#include "temp_dir.h"

namespace judgekit::testing {
namespace {

struct Outcome {
  int exitCode;
  std::string standardOutput;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* os) {
  *os << outcome.exitCode << " " << ::testing::PrintToString(outcome.standardOutput);
}

// Spaces only: "a" followed by a tab differs from "a", while "a" followed by two spaces equals it.
void TrimSpaces(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

// The comparison exactly as stated, one whole line at a time: the reference
// the in-place comparison must agree with.
[[noreturn]] void ReferenceCompare() {
  InStream& output = OutputStream;
  InStream& answer = AnswerStream;
  long long lineNumber = 0;
  // Runs only while both sides have a line. An empty line against one of two tabs is therefore a
  // wrong answer, but the same tabs after the other side has ended are just trailing blanks.
  while (!output.AtEnd() && !answer.AtEnd()) {
    ++lineNumber;
    std::string outputLine = output.ReadLine();
    std::string answerLine = answer.ReadLine();
    TrimSpaces(outputLine);
    TrimSpaces(answerLine);
    if (outputLine != answerLine)
      Finish(VerdictWrongAnswer, "Line " + std::to_string(lineNumber) + " - expected: \"" + answerLine +
                                     "\", found: \"" + outputLine + "\"");
  }
  // At least one side has ended here, so at most one of the two conditions holds. The check also
  // moves past the blanks, so ReadLine quotes from the first other byte: a leading tab is gone,
  // while trailing spaces stay, as in "b c  ".
  if (output.AtEndAfterBlanks() && !answer.AtEndAfterBlanks())
    Finish(VerdictPresentationError, "Not enough lines! \"" + answer.ReadLine() + "\" expected");
  if (answer.AtEndAfterBlanks() && !output.AtEndAfterBlanks())
    Finish(VerdictPresentationError, "Extra lines! \"" + output.ReadLine() + "\" encountered");
  Finish(VerdictOk, "Ok");
}

class LineCompareTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLibrary(); }
  void TearDown() override { ResetLibrary(); }

  Outcome RunOn(const std::string& outputPath, const std::string& answerPath, void (*routine)()) {
    ResetLibrary();
    OutputStream.Open(outputPath, RoleOutput);
    AnswerStream.Open(answerPath, RoleAnswer);
    int code = RunToExit(routine);
    return {code, Recorded.standardOutput};
  }
  Outcome Compare(std::string_view output, std::string_view answer,
                  void (*routine)() = linecheck::CompareLines) {
    return RunOn(dir_.Write("output", output), dir_.Write("answer", answer), routine);
  }

  TempDir dir_;
};

// These four build the whole expected result: the exit code (0 accepted, 1 wrong answer, 2 wrong
// format) and the exact text on standard output, verdict words first and CR LF last.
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

TEST_F(LineCompareTest, Verdicts) {
  struct Row {
    std::string output, answer;
    Outcome outcome;
  };
  // LF CR is two line ends where CR LF is one, so "a\n\rb" has an empty second line. Byte 0x1A
  // ends the text, so what follows it is neither compared nor extra. The row with zero bytes gives
  // explicit lengths, as a string built from a bare literal would stop at the first zero.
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
      {"a\n\x1a" "junk\n", "a\n \n", Ok()},
      {"a\n\x1a" "b\n", "a\nb\n", NotEnough("b")},
      {"x\n", "y\n", Wrong(1, "y", "x")},
      {"1 2 3\n", "1 2 4\n", Wrong(1, "1 2 4", "1 2 3")},
      {"abc  x\n", "abc\n", Wrong(1, "abc", "abc  x")},
      {"abc\r\r\n", "abc\n\n", Ok()},
      {"abc\rdef", "abc\r\ndeg", Wrong(2, "deg", "def")},
      {std::string("a\0b\n", 4), std::string("a\0c\n", 4), Wrong(1, std::string("a\0c", 3), std::string("a\0b", 3))},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Compare(row.output, row.answer), row.outcome)
        << ::testing::PrintToString(row.output) << " against " << ::testing::PrintToString(row.answer);
    // The reference must pass the same table, since the randomized tests take its outcome as the
    // expected one.
    EXPECT_EQ(Compare(row.output, row.answer, ReferenceCompare), row.outcome) << "reference";
  }
}

TEST_F(LineCompareTest, LongLinesAcrossBlocks) {
  // Longer than three blocks, so a line crosses block boundaries whatever BlockSize is. The 'w' in
  // every seventh place breaks up the run, which would otherwise look equal even when compared out
  // of step.
  std::string common(3 * BlockSize + 5, 'q');
  for (std::size_t i = 0; i < common.size(); i += 7) common[i] = 'w';
  // Matching long lines, then a difference: the comment quotes whole lines.
  EXPECT_EQ(Compare(common + "\n" + common + "x\n", common + "\n" + common + "y\n"),
            Wrong(2, common + "y", common + "x"));
  // Trailing spaces after a long common start, across a block boundary.
  EXPECT_EQ(Compare(common + std::string(BlockSize + 2, ' ') + "\nz", common + "\r\nz"), Ok());
  // The spaces fill more than a block but end in 't', so they are not trailing: the line differs
  // and must be quoted with all of them.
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

// Random files built to be nearly alike: the same lines with other line ends,
// trailing spaces and trailing blank lines, then sometimes one byte changed.
struct FilePair {
  std::string output, answer;
};

FilePair RandomPair(std::mt19937& random) {
  // A plain remainder, not a library distribution, whose results vary between implementations; a
  // seed thus gives the same pairs wherever the block size is the same.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  static const char* const Words[] = {"a", "b", "ab", " ", "\t", "x y", "12", "  c"};
  static const char* const Ends[] = {"\n", "\r\n", "\r"};
  std::vector<std::string> lines(static_cast<std::size_t>(pick(8)));
  for (std::string& line : lines) {
    int words = pick(4);
    for (int w = 0; w < words; ++w) line += Words[pick(8)];
    // Only for small blocks: a run longer than two of them, 35 bytes for blocks of 16.
    if (BlockSize < 64 && pick(20) == 0) line += std::string(2 * BlockSize + 3, 'L');
  }
  auto render = [&] {
    std::string text;
    for (const std::string& line : lines) {
      text += line;
      if (pick(4) == 0) text += std::string(static_cast<std::size_t>(pick(3) + 1), ' ');
      text += Ends[pick(3)];
    }
    // Leaves the last line without its end, or turns a final CR LF into a lone CR, which still
    // ends the line.
    if (!text.empty() && pick(4) == 0) text.pop_back();
    int blanks = pick(3);
    // After a dropped line end the first piece joins the last line: "a" then becomes "a", space,
    // tab, which is a real difference.
    for (int b = 0; b < blanks; ++b) text += pick(2) ? " \t\n" : "\r\n";
    return text;
  };
  FilePair pair{render(), render()};
  if (pick(2) == 0) {
    std::string& victim = pick(2) ? pair.output : pair.answer;
    static const char Bytes[] = {'a', 'b', ' ', '\t', '\r', '\n', '\x1a', 'x'};
    // An empty text has no position to draw, and a remainder by zero is undefined; at 0 the
    // insertion still works.
    std::size_t at = victim.empty() ? 0 : static_cast<std::size_t>(random() % victim.size());
    switch (pick(3)) {
      case 0: victim.insert(at, 1, Bytes[pick(8)]); break;
      case 1: if (!victim.empty()) victim.erase(at, 1); break;
      default: if (!victim.empty()) victim[at] = Bytes[pick(8)]; break;
    }
  }
  return pair;
}

TEST_F(LineCompareTest, AgreesWithTheLineByLineReference) {
  std::mt19937 random(20261222);
  for (int i = 0; i < 4000; ++i) {
    FilePair pair = RandomPair(random);
    Outcome expected = Compare(pair.output, pair.answer, ReferenceCompare);
    Outcome got = Compare(pair.output, pair.answer);
    ASSERT_EQ(got, expected) << "case " << i << ": " << ::testing::PrintToString(pair.output)
                             << " against " << ::testing::PrintToString(pair.answer);
  }
}

// Pipes have no size and cannot be read back: the common start of a line is
// kept as it passes instead.
TEST_F(LineCompareTest, AgreesWithTheReferenceOnPipes) {
  std::mt19937 random(7);
  for (int i = 0; i < 300; ++i) {
    FilePair pair = RandomPair(random);
    Outcome expected = Compare(pair.output, pair.answer, ReferenceCompare);
    int outputPipe[2], answerPipe[2];
    ASSERT_EQ(::pipe(outputPipe), 0);
    ASSERT_EQ(::pipe(answerPipe), 0);
    auto feed = [](int fd, const std::string& bytes) {
      std::size_t done = 0;
      while (done < bytes.size()) {
        ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put <= 0) break;
        done += static_cast<std::size_t>(put);
      }
      ::close(fd);
    };
    // Each pipe needs its own writer: a pipe holds a limited amount, so a write can block until
    // the run reads, and the run may want either side first. Closing the write end gives the
    // reader its end of file.
    std::thread outputWriter(feed, outputPipe[1], pair.output);
    std::thread answerWriter(feed, answerPipe[1], pair.answer);
    // The path names the descriptor already open in this process, so Open reads the pipe as if it
    // were a file.
    Outcome got = RunOn("/dev/fd/" + std::to_string(outputPipe[0]),
                        "/dev/fd/" + std::to_string(answerPipe[0]), linecheck::CompareLines);
    // The run may stop before the writers are done; let them finish.
    ResetLibrary();
    ::close(outputPipe[0]);
    ::close(answerPipe[0]);
    // Both joins come before the ASSERT, which returns from the test on failure: destroying a
    // thread that is still joinable calls std::terminate.
    outputWriter.join();
    answerWriter.join();
    ASSERT_EQ(got, expected) << "case " << i << ": " << ::testing::PrintToString(pair.output)
                             << " against " << ::testing::PrintToString(pair.answer);
  }
}

}  // namespace
}  // namespace judgekit::testing
