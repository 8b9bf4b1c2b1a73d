// linecheck: lines match when equal after the spaces at their ends are
// removed; blank remainders at the end of either file do not count.
//
// The two files are compared in place, block against block, for as long as
// their bytes are identical: identical bytes are identical lines, so only line
// ends need counting there. Where the bytes differ, what is common in contest
// files (spaces before a line end, CR LF against LF, runs of empty lines) is
// settled in place too, by vector (PassEqualLines); anything else, and
// anything that needs the next block, is looked at as lines (JudgeDifference).
// A line is built whole only when a comment quotes it; it is then read back
// from a sized file, so a matching line never costs memory, however long.
//
// ReferenceCompare in tests/support/reference_compare.h makes the same
// comparison one whole line at a time, and this one must always give its
// exit code and output byte for byte. The tests holding them together:
// Verdicts, AgreesWithTheLineByLineReference, AgreesWithTheReferenceOnLongerLines
// and FastPathsMeetTheBlockBoundary in tests/linecheck/test_line_compare.cpp, the
// pipe tests in tests/platform/posix/test_pipes.cpp, and the fuzz_streams target
// (fuzz/fuzz_streams.cpp), all also run on tiny blocks.
#include "line_compare.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "judgekit/in_stream.h"
#include "judgekit/verdicts.h"
#include "line_scan.h"
#include "lines_apart.h"
#include "lines_apart_avx2.h"
#include "lines_packed_avx512.h"
#include "platform/platform.h"
#include "run/comment_pieces.h"
#include "streams/byte_vectors.h"
#include "streams/stream_internals.h"

namespace linecheck {

using judgekit::InStream;
using judgekit::StreamAccess;

bool WideVectorsAllowed = true;
bool Avx512Allowed = true;

#if LINECHECK_AVX2_INSTANCE
// In lines_apart_avx2.cpp: the same loop's instance on one AVX2 vector.
void PassLinesEndingApartAvx2(const unsigned char* out, std::size_t outEnd, std::size_t& i,
                              const unsigned char* ans, std::size_t ansEnd, std::size_t& j,
                              std::int64_t& lineNumber);
// There too: the same pairs, and pairs that end alike, by windows of 64
// output bytes, every line end and trailing space of a window found at once.
void PassLinesWideAvx2(const unsigned char* out, std::size_t outEnd, std::size_t& i, const unsigned char* ans,
                       std::size_t ansEnd, std::size_t& j, std::int64_t& lineNumber);
#endif

#if LINECHECK_AVX512_INSTANCE
// In lines_packed_avx512.cpp: from a pair start, the pairs of lines that are
// equal, both sides packed by windows to what the comparison looks at; true
// when any passed.
bool PassLinesPackedAvx512(const unsigned char* out, std::size_t outEnd, std::size_t& i, const unsigned char* ans,
                           std::size_t ansEnd, std::size_t& j, std::int64_t& lineNumber);
#endif

namespace {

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

bool IsCrOrLf(unsigned char byte) { return byte == 10 || byte == 13; }

// PassLinesPackedAvx512 where the processor has it and no test has turned it off.
bool PassLinesPackedHere(const unsigned char* out, std::size_t outEnd, std::size_t& i, const unsigned char* ans,
                         std::size_t ansEnd, std::size_t& j, std::int64_t& lineNumber) {
#if LINECHECK_AVX512_INSTANCE
  static const bool HasAvx512 = judgekit::platform::ProcessorHasAvx512();
  if (HasAvx512 && WideVectorsAllowed && Avx512Allowed)
    return PassLinesPackedAvx512(out, outEnd, i, ans, ansEnd, j, lineNumber);
#else
  (void)out, (void)outEnd, (void)i, (void)ans, (void)ansEnd, (void)j, (void)lineNumber;
#endif
  return false;
}

// The window of PassLinesEndingApartWith (lines_apart.h) as two of the
// baseline vectors.
struct BaselineWindow {
  judgekit::vectors::Bytes x0, x1;
  std::uint64_t same, endsOut;
  static std::uint64_t Bits(judgekit::vectors::Bytes low, judgekit::vectors::Bytes high) {
    namespace v = judgekit::vectors;
    return std::uint64_t{v::Bits(low)} | std::uint64_t{v::Bits(high)} << v::Width;
  }
  BaselineWindow(const unsigned char* p, const unsigned char* q) {
    namespace v = judgekit::vectors;
    static_assert(2 * v::Width == 32);
    x0 = v::Load(p);
    x1 = v::Load(p + v::Width);
    same = Bits(v::Equal(x0, v::Load(q)), v::Equal(x1, v::Load(q + v::Width)));
    const v::Bytes cr = v::Splat(13), lf = v::Splat(10);
    endsOut = Bits(v::Or(v::Equal(x0, cr), v::Equal(x0, lf)), v::Or(v::Equal(x1, cr), v::Equal(x1, lf)));
  }
  std::uint64_t Spaces() const {
    namespace v = judgekit::vectors;
    const v::Bytes space = v::Splat(' ');
    return Bits(v::Equal(x0, space), v::Equal(x1, space));
  }
};

// PassLinesEndingApartWith on this processor's widest vectors, unless a test
// has asked for the baseline ones.
void PassLinesEndingApartHere(const unsigned char* out, std::size_t outEnd, std::size_t& i,
                              const unsigned char* ans, std::size_t ansEnd, std::size_t& j,
                              std::int64_t& lineNumber) {
#if LINECHECK_AVX2_INSTANCE
  static const bool HasAvx2 = judgekit::platform::ProcessorHasAvx2();
  if (HasAvx2 && WideVectorsAllowed) {
    // The windows stop short of the blocks' ends; the loop goes on there.
    PassLinesWideAvx2(out, outEnd, i, ans, ansEnd, j, lineNumber);
    return PassLinesEndingApartAvx2(out, outEnd, i, ans, ansEnd, j, lineNumber);
  }
#endif
  PassLinesEndingApartWith<BaselineWindow>(out, outEnd, i, ans, ansEnd, j, lineNumber);
}

// PassEqualLines' view of the two blocks and of the pair, in a local record
// stored back to the pair once at the end: the loop turns once for every
// line of a CR LF output. Its steps are inlined, so the fields stay in
// registers as the locals they were.
struct BlockPass {
  const unsigned char* out;
  const unsigned char* ans;
  std::size_t outEnd, ansEnd;
  std::int64_t lineNumber;
  bool midLine, pendingLf;
  std::size_t i = 0, j = 0;  // cursors in out and ans
  static constexpr std::size_t NoStart = ~std::size_t{0};
  std::size_t startOut = NoStart, startAns = 0;  // where a line began in these blocks
  // The output's first byte 26 from here, searched for once, when needed.
  static constexpr std::size_t NotSearched = ~std::size_t{0};
  std::size_t outEnd26 = NotSearched;
};

enum class PassStep { LineBegun, Again, Stop };

// StartPair, where both blocks have the bytes for it; runs of empty lines on
// both sides pass here at once (Again).
[[gnu::always_inline]] inline PassStep StartPairHere(BlockPass& p) {
  if (p.i == p.outEnd || p.j == p.ansEnd) return PassStep::Stop;
  if (p.pendingLf) {
    p.i += p.out[p.i] == 10;
    p.j += p.ans[p.j] == 10;
    p.pendingLf = false;
    if (p.i == p.outEnd || p.j == p.ansEnd) return PassStep::Stop;
  }
  unsigned char o = p.out[p.i], a = p.ans[p.j];
  if (o == judgekit::EndMarker || a == judgekit::EndMarker) return PassStep::Stop;
  if (IsCrOrLf(o) && IsCrOrLf(a)) {
    if (PassLinesPackedHere(p.out, p.outEnd, p.i, p.ans, p.ansEnd, p.j, p.lineNumber)) return PassStep::Again;
    // Empty lines on both sides: as many pairs pass as the shorter run
    // holds. A CR closing a block may have its LF in the next one.
    // Neither run is measured past twice the other block's rest and a
    // little: at two bytes a line end at most, a longer one holds more
    // lines than the other side can, and the run of a block's short tail
    // does not cost a scan of the other block.
    std::size_t outRun = LineEndRun(p.out + p.i, std::min(p.outEnd - p.i, 2 * (p.ansEnd - p.j) + 4));
    std::size_t ansRun = LineEndRun(p.ans + p.j, std::min(p.ansEnd - p.j, 2 * (p.outEnd - p.i) + 4));
    if (p.i + outRun == p.outEnd && p.out[p.outEnd - 1] == 13) --outRun;
    if (p.j + ansRun == p.ansEnd && p.ans[p.ansEnd - 1] == 13) --ansRun;
    if (outRun > 0 && ansRun > 0) {
      std::uint64_t outLines = CountLineEnds(p.out + p.i, outRun);
      std::uint64_t ansLines = CountLineEnds(p.ans + p.j, ansRun);
      std::uint64_t lines = std::min(outLines, ansLines);
      p.i += lines == outLines ? outRun : PassLineEnds(p.out + p.i, outRun, lines);
      p.j += lines == ansLines ? ansRun : PassLineEnds(p.ans + p.j, ansRun, lines);
      p.lineNumber += static_cast<std::int64_t>(lines);
      return PassStep::Again;
    }
  }
  ++p.lineNumber;
  p.midLine = true;
  p.startOut = p.i;
  p.startAns = p.j;
  return PassStep::LineBegun;
}

// The bytes both blocks share from the cursors, counting the line ends in
// them; the pair is finished when they end with a line end.
[[gnu::always_inline]] inline void PassCommonBytes(BlockPass& p) {
  std::uint64_t lineEnds;
  std::size_t same = CommonRun(p.out + p.i, p.ans + p.j, std::min(p.outEnd - p.i, p.ansEnd - p.j), lineEnds);
  if (lineEnds > 0) {
    std::size_t from = LastLineEnd(p.out + p.i, same) + 1;
    if (from == same) {
      p.lineNumber += static_cast<std::int64_t>(lineEnds) - 1;
      p.midLine = false;
      p.pendingLf = p.out[p.i + same - 1] == 13;
    } else {
      p.lineNumber += static_cast<std::int64_t>(lineEnds);
      p.startOut = p.i + from;
      p.startAns = p.j + from;
    }
  }
  p.i += same;
  p.j += same;
}

// At a difference: the lines are still equal when both go on with spaces
// alone to their line ends (any of CR, LF, CR LF), which are passed; false
// when they do not, or the blocks end first.
[[gnu::always_inline]] inline bool PassSpacesToLineEnds(BlockPass& p) {
  std::size_t outAt = p.out[p.i] == ' ' ? p.i + SpaceRun(p.out + p.i, p.outEnd - p.i) : p.i;
  std::size_t ansAt = p.ans[p.j] == ' ' ? p.j + SpaceRun(p.ans + p.j, p.ansEnd - p.j) : p.j;
  if (outAt == p.outEnd || ansAt == p.ansEnd || !IsCrOrLf(p.out[outAt]) || !IsCrOrLf(p.ans[ansAt]))
    return false;
  if (p.out[outAt++] == 13) {
    if (outAt == p.outEnd) return false;
    outAt += p.out[outAt] == 10;
  }
  if (p.ans[ansAt++] == 13) {
    if (ansAt == p.ansEnd) return false;
    ansAt += p.ans[ansAt] == 10;
  }
  p.i = outAt;
  p.j = ansAt;
  p.midLine = false;
  return true;
}

// After lines that ended apart, the lines after them that end apart too (as
// CR LF against LF), up to the output's first byte 26.
[[gnu::always_inline]] inline void PassLinesEndingApart(BlockPass& p) {
  // The packed pass stops before a byte 26 itself, and mostly passes what
  // the search would cover.
  PassLinesPackedHere(p.out, p.outEnd, p.i, p.ans, p.ansEnd, p.j, p.lineNumber);
  if (p.outEnd26 == BlockPass::NotSearched) {
    const void* eof = std::memchr(p.out + p.i, judgekit::EndMarker, p.outEnd - p.i);
    p.outEnd26 = eof ? static_cast<std::size_t>(static_cast<const unsigned char*>(eof) - p.out) : p.outEnd;
  }
  PassLinesEndingApartHere(p.out, p.outEnd26, p.i, p.ans, p.ansEnd, p.j, p.lineNumber);
}

// Moves both streams on over everything that can be settled inside their
// current blocks: the bytes they share (counting line ends), and at a
// difference, spaces up to line ends on both sides, other line ends (CR,
// LF, CR LF), and runs of empty lines, however they end. Whatever needs the
// next block, or a look at the lines as lines, is left where it stands:
// false when the streams stand at a difference for JudgeDifference.
bool PassEqualLines(LinePair& pair, InStream& output, InStream& answer) {
  std::span<const unsigned char> outputRest = output.Available();
  std::span<const unsigned char> answerRest = answer.Available();
  BlockPass p{outputRest.data(), answerRest.data(), outputRest.size(), answerRest.size(),
              pair.lineNumber,   pair.midLine,      pair.pendingLf};
  bool settled = true;
  for (;;) {
    if (!p.midLine) {
      PassStep step = StartPairHere(p);
      if (step == PassStep::Stop) break;
      if (step == PassStep::Again) continue;
    }
    PassCommonBytes(p);
    if (!p.midLine) continue;
    if (p.i == p.outEnd || p.j == p.ansEnd) break;
    if (!PassSpacesToLineEnds(p)) {
      settled = false;
      break;
    }
    PassLinesEndingApart(p);
  }

  pair.lineNumber = p.lineNumber;
  pair.midLine = p.midLine;
  pair.pendingLf = p.pendingLf;
  std::size_t lineFrom = 0;  // where the current line's bytes begin in out
  if (p.startOut != BlockPass::NoStart) {
    pair.lineStartOutput = output.Offset() + p.startOut;
    pair.lineStartAnswer = answer.Offset() + p.startAns;
    pair.prefix.clear();
    lineFrom = p.startOut;
  }
  if (pair.keepPrefix && p.midLine)
    pair.prefix.append(reinterpret_cast<const char*>(p.out) + lineFrom, p.i - lineFrom);
  output.Skip(static_cast<std::uint32_t>(p.i));
  answer.Skip(static_cast<std::uint32_t>(p.j));
  return settled;
}

// Moves a sized stream to the end of the current line, before its line
// end; returns the offset just past the line's last byte on the way that is
// not a space, or `none` when all of them are spaces.
std::uint64_t PassLineRest(InStream& stream, std::uint64_t none) {
  std::uint64_t end = none;
  for (;;) {
    std::span<const unsigned char> rest = stream.Available();
    std::size_t length = LineRun(rest.data(), rest.size());
    std::size_t kept = length;
    while (kept > 0 && rest[kept - 1] == ' ') --kept;
    if (kept > 0) end = stream.Offset() + kept;
    stream.Skip(static_cast<std::uint32_t>(length));
    if (length < rest.size()) return end;
  }
}

// Where one side of a quoted line is found, measured before the comment is
// made so that it is made once, at its final size.
struct QuotedLine {
  bool whole;            // the whole line is read back from the side's own file:
  std::uint64_t start;   // its file offset and length (trailing spaces of a
  std::uint64_t length;  // line whose rest is all spaces may remain)
  std::uint64_t spaces;  // otherwise: the spaces after the common start, and
  std::string rest;      // the rest of the line after them
};

QuotedLine MeasureLine(InStream& stream, std::uint64_t lineStart, std::uint64_t differ,
                       std::uint64_t spaces) {
  if (StreamAccess::Sized(stream) && StreamAccess::HasFile(stream))
    return {true, lineStart, PassLineRest(stream, differ) - lineStart, 0, {}};
  return {false, 0, 0, spaces, stream.ReadLine()};
}

// The length of a range of a sized file with its trailing spaces removed,
// found by reading back from its end in small pieces; a file that fails
// under us keeps what is left.
std::uint64_t WithoutTrailingSpaces(InStream& stream, std::uint64_t start, std::uint64_t length) {
  char piece[512];
  while (length > 0) {
    std::size_t size = length < sizeof piece ? static_cast<std::size_t>(length) : sizeof piece;
    if (!judgekit::ReadBack(stream, start + length - size, size, piece)) return length;
    std::size_t kept = size;
    while (kept > 0 && piece[kept - 1] == ' ') --kept;
    length -= size - kept;
    if (kept > 0) return length;
  }
  return 0;
}

// A side's quote: a range of its own file when the whole line is there to be
// read back (copied when the comment is delivered, never held), else the
// line built from the common start and what was read of it, into held.
judgekit::CommentPiece QuoteLine(const QuotedLine& line, InStream& stream, std::size_t common,
                                 const LinePair& pair, InStream& output, InStream& answer, std::string& held) {
  if (line.whole)
    return {{}, &stream, line.start, WithoutTrailingSpaces(stream, line.start, line.length), true};
  if (pair.keepPrefix) {
    held = pair.prefix;
  } else {
    InStream& sized = StreamAccess::Sized(output) ? output : answer;
    std::uint64_t start = StreamAccess::Sized(output) ? pair.lineStartOutput : pair.lineStartAnswer;
    // A file that fails under us loses the part that could not be read.
    if (!judgekit::ReadBack(sized, start, common, held)) held.clear();
  }
  held.append(static_cast<std::size_t>(line.spaces), ' ');
  held += line.rest;
  while (!held.empty() && held.back() == ' ') held.pop_back();
  return {held, nullptr, 0, 0, true};
}

// The rest of the current line, for a comment: a range of a sized file,
// passed without being held, or the line read into held.
judgekit::CommentPiece QuoteRestOfLine(InStream& stream, std::string& held) {
  if (StreamAccess::Sized(stream) && StreamAccess::HasFile(stream)) {
    std::uint64_t start = stream.Offset();
    stream.SkipWhile(judgekit::CharSet{{~judgekit::LineEndSet.words[0], ~judgekit::LineEndSet.words[1],
                                        ~judgekit::LineEndSet.words[2], ~judgekit::LineEndSet.words[3]}});
    return {{}, &stream, start, stream.Offset() - start, true};
  }
  held = stream.ReadLine();
  return {held, nullptr, 0, 0, true};
}

// The bytes differ (or both streams stand at their end) inside the pair.
// Past the common start the lines still match if both rests are spaces
// alone, and both are passed to their line ends; otherwise their first
// bytes differ and so do the lines, and the run ends quoting them. A side
// in a sized file is read back whole, straight into the comment.
void JudgeDifference(LinePair& pair, InStream& output, InStream& answer) {
  std::uint64_t differOutput = output.Offset();
  std::uint64_t differAnswer = answer.Offset();
  constexpr judgekit::CharSet Space = judgekit::MakeCharSet({' '});
  std::uint64_t spacesOutput = output.SkipWhile(Space);
  std::uint64_t spacesAnswer = answer.SkipWhile(Space);
  if (judgekit::LineEndSet.Contains(output.Current()) && judgekit::LineEndSet.Contains(answer.Current())) {
    output.SkipLine();
    answer.SkipLine();
    pair.midLine = false;
    return;
  }

  std::size_t common = static_cast<std::size_t>(differOutput - pair.lineStartOutput);
  QuotedLine answerLine = MeasureLine(answer, pair.lineStartAnswer, differAnswer, spacesAnswer);
  QuotedLine outputLine = MeasureLine(output, pair.lineStartOutput, differOutput, spacesOutput);
  std::string head = "Line ";
  head += std::to_string(pair.lineNumber);
  head += " - expected: \"";
  std::string heldAnswer, heldOutput;
  const judgekit::CommentPiece comment[] = {
      {head},
      QuoteLine(answerLine, answer, common, pair, output, answer, heldAnswer),
      {"\", found: \""},
      QuoteLine(outputLine, output, common, pair, output, answer, heldOutput),
      {"\""},
  };
  judgekit::FinishPieces(judgekit::VerdictWrongAnswer, comment);
}

}  // namespace

void CompareLines() {
  InStream& output = judgekit::OutputStream;
  InStream& answer = judgekit::AnswerStream;
  LinePair pair{};
  pair.keepPrefix = !StreamAccess::Sized(output) && !StreamAccess::Sized(answer);
  for (;;) {
    if (!pair.midLine && !StartPair(pair, output, answer)) break;
    if (!PassEqualLines(pair, output, answer)) JudgeDifference(pair, output, answer);
  }

  // One of the two is used up; the other must be blank to its end.
  std::string held;
  if (output.AtEndAfterBlanks() && !answer.AtEndAfterBlanks()) {
    const judgekit::CommentPiece comment[] = {{"Not enough lines! \""}, QuoteRestOfLine(answer, held),
                                              {"\" expected"}};
    judgekit::FinishPieces(judgekit::VerdictPresentationError, comment);
  }
  if (answer.AtEndAfterBlanks() && !output.AtEndAfterBlanks()) {
    const judgekit::CommentPiece comment[] = {{"Extra lines! \""}, QuoteRestOfLine(output, held),
                                              {"\" encountered"}};
    judgekit::FinishPieces(judgekit::VerdictPresentationError, comment);
  }
  judgekit::Finish(judgekit::VerdictOk, "Ok");
}

}  // namespace linecheck
