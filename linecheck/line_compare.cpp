// linecheck: lines match when equal after the spaces at their ends are
// removed; blank remainders at the end of either file do not count.
//
// The two files are compared in place, block against block, for as long as
// their bytes are identical: identical bytes are identical lines, so only line
// ends need counting there. Only where the bytes differ are the two lines
// looked at as lines. A line is built whole only when a comment quotes it;
// its common start is then read back from a sized file, so a matching line
// never costs memory, however long it is.
//
// ReferenceCompare in tests/support/reference_compare.h makes the same
// comparison one whole line at a time, and this one must always give its
// exit code and output byte for byte. The tests holding them together:
// Verdicts and AgreesWithTheLineByLineReference in tests/test_line_compare.cpp,
// AgreesWithTheReferenceOnPipes in tests/posix/test_pipes.cpp, and the
// fuzz_streams target (fuzz/fuzz_streams.cpp), all also run on tiny blocks.
#include "line_compare.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "judgekit/in_stream.h"
#include "stream_internals.h"
#include "judgekit/verdicts.h"
#include "line_scan.h"

namespace linecheck {

using judgekit::InStream;

namespace {

// Bytes compared per step; small enough for both spans to stay in cache
// across the scans made over them.
constexpr std::uint32_t StepSize = 1u << 16;

void TrimTrailingSpaces(std::string& line) {
  std::size_t keep = line.find_last_not_of(' ');
  line.resize(keep == std::string::npos ? 0 : keep + 1);
}

std::string QuotedLineComment(std::int64_t lineNumber, const std::string& answerLine,
                              const std::string& outputLine) {
  std::string comment = "Line ";
  comment += std::to_string(lineNumber);
  comment += " - expected: \"";
  comment += answerLine;
  comment += "\", found: \"";
  comment += outputLine;
  comment += '"';
  return comment;
}

// What the common pass and the judging of a difference share about the
// pair of lines being compared.
struct LinePair {
  // 64 bits: a file of 5 GiB of empty lines has more lines than 2^31.
  std::int64_t lineNumber;
  bool midLine;                   // the pair lineNumber has begun and is not finished
  bool pendingLf;                 // the last line end was a CR, so an LF now belongs to it
  std::uint64_t lineStartOutput;  // file offsets where the current line began
  std::uint64_t lineStartAnswer;
  // With neither file sized (two pipes) nothing can be read back, so the
  // current line's common start is kept as it passes.
  bool keepPrefix;
  std::string prefix;
};

// Begins the next pair of lines; false when either file is used up.
bool StartPair(LinePair& pair, InStream& output, InStream& answer) {
  if (pair.pendingLf) {
    if (output.Current() == 10) output.Advance();
    if (answer.Current() == 10) answer.Advance();
    pair.pendingLf = false;
  }
  if (output.AtEnd() || answer.AtEnd()) return false;
  ++pair.lineNumber;
  pair.midLine = true;
  pair.lineStartOutput = output.Offset();
  pair.lineStartAnswer = answer.Offset();
  pair.prefix.clear();
  return true;
}

// Moves both streams past the bytes they share from here on, within both
// blocks and one step, counting the line ends among them. False when there
// are none: the bytes differ, or both stand at a byte 26.
bool PassCommonBytes(LinePair& pair, InStream& output, InStream& answer) {
  std::span<const unsigned char> outputRest = output.Available();
  std::span<const unsigned char> answerRest = answer.Available();
  std::size_t span = std::min({outputRest.size(), answerRest.size(), std::size_t{StepSize}});
  const unsigned char* bytes = outputRest.data();
  std::size_t same = CommonPrefix(bytes, answerRest.data(), span);
  // A byte 26 ends both files here; the cursor never passes it.
  if (const void* end = std::memchr(bytes, judgekit::EndMarker, same))
    same = static_cast<std::size_t>(static_cast<const unsigned char*>(end) - bytes);
  if (same == 0) return false;

  std::size_t lineEnds = CountLineEnds(bytes, same);
  std::size_t lineFrom = 0;  // where the current line's bytes start in this span
  if (lineEnds > 0) {
    std::size_t last = LastLineEnd(bytes, same);
    lineFrom = last + 1;
    if (lineFrom == same) {
      pair.lineNumber += static_cast<std::int64_t>(lineEnds) - 1;
      pair.midLine = false;
      pair.pendingLf = bytes[last] == 13;
    } else {
      pair.lineNumber += static_cast<std::int64_t>(lineEnds);
      pair.lineStartOutput = output.Offset() + lineFrom;
      pair.lineStartAnswer = answer.Offset() + lineFrom;
      pair.prefix.clear();
    }
  }
  if (pair.keepPrefix && pair.midLine)
    pair.prefix.append(reinterpret_cast<const char*>(bytes) + lineFrom, same - lineFrom);
  output.Skip(static_cast<std::uint32_t>(same));
  answer.Skip(static_cast<std::uint32_t>(same));
  return true;
}

// The bytes differ (or both streams stand at their end) inside the pair.
// Past the common start the lines still match if both rests are spaces
// alone, and both are passed to their line ends; otherwise their first
// bytes differ and so do the lines, and the run ends quoting them.
void JudgeDifference(LinePair& pair, InStream& output, InStream& answer) {
  std::uint64_t differOutput = output.Offset();
  constexpr judgekit::CharSet Space = judgekit::MakeCharSet({' '});
  std::uint64_t spacesOutput = output.SkipWhile(Space);
  std::uint64_t spacesAnswer = answer.SkipWhile(Space);
  if (judgekit::LineEndSet.Contains(output.Current()) &&
      judgekit::LineEndSet.Contains(answer.Current())) {
    output.SkipLine();
    answer.SkipLine();
    pair.midLine = false;
    return;
  }

  std::string& prefix = pair.prefix;
  if (!pair.keepPrefix) {
    std::size_t length = static_cast<std::size_t>(differOutput - pair.lineStartOutput);
    bool read = output.sized ? judgekit::ReadBack(output, pair.lineStartOutput, length, prefix)
                             : judgekit::ReadBack(answer, pair.lineStartAnswer, length, prefix);
    if (!read) prefix.clear();  // the file failed under us; quote what remains
  }
  std::string outputLine = prefix;
  outputLine.append(static_cast<std::size_t>(spacesOutput), ' ');
  outputLine += output.ReadLine();
  TrimTrailingSpaces(outputLine);
  std::string answerLine = std::move(prefix);
  answerLine.append(static_cast<std::size_t>(spacesAnswer), ' ');
  answerLine += answer.ReadLine();
  TrimTrailingSpaces(answerLine);
  judgekit::Finish(judgekit::VerdictWrongAnswer,
                   QuotedLineComment(pair.lineNumber, answerLine, outputLine));
}

}  // namespace

void CompareLines() {
  InStream& output = judgekit::OutputStream;
  InStream& answer = judgekit::AnswerStream;
  LinePair pair{};
  pair.keepPrefix = !output.sized && !answer.sized;
  for (;;) {
    if (!pair.midLine && !StartPair(pair, output, answer)) break;
    if (!PassCommonBytes(pair, output, answer)) JudgeDifference(pair, output, answer);
  }

  // One of the two is used up; the other must be blank to its end.
  if (output.AtEndAfterBlanks() && !answer.AtEndAfterBlanks())
    judgekit::Finish(judgekit::VerdictPresentationError,
                     "Not enough lines! \"" + answer.ReadLine() + "\" expected");
  if (answer.AtEndAfterBlanks() && !output.AtEndAfterBlanks())
    judgekit::Finish(judgekit::VerdictPresentationError,
                     "Extra lines! \"" + output.ReadLine() + "\" encountered");
  judgekit::Finish(judgekit::VerdictOk, "Ok");
}

}  // namespace linecheck
