// The line comparison beside a line-by-line reference, over scratch files.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "judgekit/in_stream.h"
#include "judgekit/verdicts.h"
#include "line_compare.h"
#include "recording_platform.h"
#include "reference_compare.h"
#include "streams/stream_internals.h"
#include "temp_dir.h"

namespace judgekit::testing {

struct Outcome {
  int exitCode;
  std::string standardOutput;
  bool operator==(const Outcome&) const = default;
};

inline void PrintTo(const Outcome& outcome, std::ostream* os) {
  *os << outcome.exitCode << " " << ::testing::PrintToString(outcome.standardOutput);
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

// Random files built to be nearly alike: the same lines with other line ends,
// trailing spaces and trailing blank lines, then sometimes one byte changed.
struct FilePair {
  std::string output, answer;
};

inline FilePair RandomPair(std::mt19937& random) {
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  static const char* const Words[] = {"a", "b", "ab", " ", "\t", "x y", "12", "  c"};
  static const char* const Ends[] = {"\n", "\r\n", "\r"};
  std::vector<std::string> lines(static_cast<std::size_t>(pick(8)));
  for (std::string& line : lines) {
    int words = pick(4);
    for (int w = 0; w < words; ++w) line += Words[pick(8)];
    if (BlockSize < 64 && pick(20) == 0) line += std::string(2 * BlockSize + 3, 'L');
  }
  auto render = [&] {
    std::string text;
    for (const std::string& line : lines) {
      text += line;
      if (pick(4) == 0) text += std::string(static_cast<std::size_t>(pick(3) + 1), ' ');
      text += Ends[pick(3)];
    }
    if (!text.empty() && pick(4) == 0) text.pop_back();
    int blanks = pick(3);
    for (int b = 0; b < blanks; ++b) text += pick(2) ? " \t\n" : "\r\n";
    return text;
  };
  FilePair pair{render(), render()};
  if (pick(2) == 0) {
    std::string& victim = pick(2) ? pair.output : pair.answer;
    static const char Bytes[] = {'a', 'b', ' ', '\t', '\r', '\n', '\x1a', 'x'};
    std::size_t at = victim.empty() ? 0 : static_cast<std::size_t>(random() % victim.size());
    switch (pick(3)) {
      case 0: victim.insert(at, 1, Bytes[pick(8)]); break;
      case 1:
        if (!victim.empty()) victim.erase(at, 1);
        break;
      default:
        if (!victim.empty()) victim[at] = Bytes[pick(8)];
        break;
    }
  }
  return pair;
}

// Longer files of numeric lines that are equal as lines but rarely as bytes:
// each side picks its own line ends (mostly keeping one kind, as programs
// do), trailing spaces (one, or a run longer than a vector) and runs of empty
// lines; then sometimes one byte changes. About `size` bytes, so that with
// the real block size the lines meet every vector alignment, and with tiny
// blocks every boundary.
inline FilePair RandomLongPair(std::mt19937& random, std::size_t size) {
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  static const char* const Ends[] = {"\n", "\r\n", "\r"};
  std::vector<std::string> lines;
  for (std::size_t total = 0; total < size;) {
    std::string line;
    if (pick(12) != 0) {
      int length = pick(4) == 0 ? pick(70) : pick(24);
      for (int k = 0; k < length; ++k) line += pick(6) == 0 ? ' ' : static_cast<char>('0' + pick(10));
      // Now and then spaces inside the line that fill a whole vector window.
      if (pick(30) == 0) line.insert(line.size() / 2, static_cast<std::size_t>(60 + pick(150)), ' ');
    }
    total += line.size() + 1;
    lines.push_back(std::move(line));
  }
  auto render = [&] {
    std::string text;
    int usual = pick(3), spaces = pick(3);
    for (const std::string& line : lines) {
      text += line;
      int mine = spaces == 0 || pick(4) == 0 ? pick(3) : spaces;
      if (mine == 1) text += ' ';
      if (mine == 2) text += std::string(static_cast<std::size_t>(17 + pick(pick(4) == 0 ? 240 : 60)), ' ');
      text += Ends[pick(8) == 0 ? pick(3) : usual];
    }
    return text;
  };
  FilePair pair{render(), render()};
  if (pick(2) == 0) {
    std::string& victim = pick(2) ? pair.output : pair.answer;
    static const char Bytes[] = {'x', ' ', '\r', '\n', '\x1a', '5'};
    if (!victim.empty()) victim[random() % victim.size()] = Bytes[pick(6)];
    // Or a run of spaces longer than a window: where no line end follows, a
    // difference the other side lacks.
    if (!victim.empty() && pick(3) == 0)
      victim.insert(random() % victim.size(), static_cast<std::size_t>(60 + pick(150)), ' ');
  }
  return pair;
}

}  // namespace judgekit::testing
