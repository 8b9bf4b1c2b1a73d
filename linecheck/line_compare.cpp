// linecheck: lines match when equal after the spaces at their ends are
// removed; blank remainders at the end of either file do not count.
//
// The two files are compared in place, block against block, for as long as
// their bytes are identical: identical bytes are identical lines, so only line
// ends need counting there. Only where the bytes differ are the two lines
// looked at as lines. A line is built whole only when a comment quotes it;
// its common start is then read back from a sized file, so a matching line
// never costs memory, however long it is.
#include "line_compare.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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

}  // namespace

void CompareLines() {
  InStream& output = judgekit::OutputStream;
  InStream& answer = judgekit::AnswerStream;

  // 64 bits: a file of 5 GiB of empty lines has more lines than 2^31.
  std::int64_t lineNumber = 0;
  bool midLine = false;    // the pair lineNumber has begun and is not finished
  bool pendingLf = false;  // the last line end was a CR, so an LF now belongs to it
  std::uint64_t lineStartOutput = 0;
  std::uint64_t lineStartAnswer = 0;
  // With neither file sized (two pipes) nothing can be read back, so the
  // current line's common start is kept as it passes.
  const bool keepPrefix = !output.sized && !answer.sized;
  std::string prefix;

  for (;;) {
    if (!midLine) {
      if (pendingLf) {
        if (output.Current() == 10) output.Advance();
        if (answer.Current() == 10) answer.Advance();
        pendingLf = false;
      }
      if (output.AtEnd() || answer.AtEnd()) break;
      ++lineNumber;
      midLine = true;
      lineStartOutput = output.Offset();
      lineStartAnswer = answer.Offset();
      prefix.clear();
    }

    std::uint32_t span = std::min({output.filled - output.position,
                                   answer.filled - answer.position, StepSize});
    const unsigned char* bytes = output.buffer + output.position;
    std::size_t same = CommonPrefix(bytes, answer.buffer + answer.position, span);
    // A byte 26 ends both files here; the cursor never passes it.
    if (const void* end = std::memchr(bytes, judgekit::EndMarker, same))
      same = static_cast<std::size_t>(static_cast<const unsigned char*>(end) - bytes);

    if (same > 0) {
      std::size_t lineEnds = CountLineEnds(bytes, same);
      std::size_t lineFrom = 0;  // where the current line's bytes start in this span
      if (lineEnds > 0) {
        std::size_t last = LastLineEnd(bytes, same);
        lineFrom = last + 1;
        if (lineFrom == same) {
          lineNumber += static_cast<std::int64_t>(lineEnds) - 1;
          midLine = false;
          pendingLf = bytes[last] == 13;
        } else {
          lineNumber += static_cast<std::int64_t>(lineEnds);
          lineStartOutput = output.Offset() + lineFrom;
          lineStartAnswer = answer.Offset() + lineFrom;
          prefix.clear();
        }
      }
      if (keepPrefix && midLine)
        prefix.append(reinterpret_cast<const char*>(bytes) + lineFrom, same - lineFrom);
      output.Skip(static_cast<std::uint32_t>(same));
      answer.Skip(static_cast<std::uint32_t>(same));
      continue;
    }

    // The bytes differ (or both streams stand at their end) inside the pair.
    // Past the common start the lines still match if both rests are spaces
    // alone; otherwise their first bytes differ and so do the lines.
    std::uint64_t differOutput = output.Offset();
    constexpr judgekit::CharSet Space = judgekit::MakeCharSet({' '});
    std::uint64_t spacesOutput = output.SkipWhile(Space);
    std::uint64_t spacesAnswer = answer.SkipWhile(Space);
    if (judgekit::LineEndSet.Contains(output.Current()) &&
        judgekit::LineEndSet.Contains(answer.Current())) {
      output.SkipLine();
      answer.SkipLine();
      midLine = false;
      continue;
    }

    if (!keepPrefix) {
      std::size_t length = static_cast<std::size_t>(differOutput - lineStartOutput);
      bool read = output.sized ? judgekit::ReadBack(output, lineStartOutput, length, prefix)
                               : judgekit::ReadBack(answer, lineStartAnswer, length, prefix);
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
                     QuotedLineComment(lineNumber, answerLine, outputLine));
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
