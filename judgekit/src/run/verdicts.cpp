// Verdicts: Finish and FinishWithScore, which hand a settled verdict to the
// process's convention, the console words and colours every convention
// shares, and the console itself.
#include "judgekit/verdicts.h"

#include <charconv>
#include <cstdint>

#include "conventions/convention.h"
#include "judgekit/in_stream.h"
#include "platform/platform.h"
#include "run/run_state.h"
#include "run/start_up_internals.h"
#include "streams/stream_internals.h"

namespace judgekit {

namespace {

// Each word carries its trailing space, so a comment can follow it directly.
struct VerdictLook {
  std::string_view word;
  std::uint16_t attribute;
};

// Indexed by verdict code 0..4.
constexpr VerdictLook VerdictLooks[5] = {
    {"ok ", AttributeLightGreen},
    {"wrong answer ", AttributeLightRed},
    {"wrong output format ", AttributeLightRed},
    {"FAIL ", AttributeLightRed},
    {"wrong output format ", AttributeLightCyan},
};

}  // namespace

void SetTextColour(std::uint16_t attribute) { platform::SetConsoleAttribute(attribute); }

// Writes nothing in report mode. Afterwards the colour goes to grey, not back to whatever was set
// before.
void PrintColoured(std::uint16_t attribute, std::string_view text) {
  if (!ThisRun().reportFileName.empty()) return;
  SetTextColour(attribute);
  platform::WriteStandardOutput(text);
  SetTextColour(AttributeGrey);
}

// The code indexes the table unchecked, so it must be 0 to 4; FinishPieces turns larger codes into
// a FAIL before delivery.
std::string_view VerdictWord(Verdict verdict) { return VerdictLooks[verdict].word; }

std::uint16_t VerdictAttribute(Verdict verdict) { return VerdictLooks[verdict].attribute; }

std::string ScoreText(double score) {
  char text[32];
  std::to_chars_result result = std::to_chars(text, text + sizeof text, score);
  return std::string(text, result.ptr);
}

// Keeps the length: "a\nb" becomes "a.b". The unsigned cast leaves bytes from 128 up alone where
// char is signed.
std::string JuryText(std::string_view comment) {
  std::string text(comment);
  for (char& byte : text)
    if (static_cast<unsigned char>(byte) < 32 || byte == 127) byte = '.';
  return text;
}

void WriteStandardError(std::string_view text) { platform::WriteStandardErrorRaw(text.data(), text.size()); }

void Finish(Verdict verdict, std::string_view comment) {
  const CommentPiece text[] = {{comment}};
  FinishPieces(verdict, text);
}

void FinishPieces(Verdict verdict, CommentPieces comment) {
  // An ok stands only if nothing but blanks is left in an opened output. The nested call carries
  // another verdict, so it skips this test.
  if (verdict == VerdictOk && StreamAccess::Opened(OutputStream) && !OutputStream.AtEndAfterBlanks())
    Finish(VerdictTrailingData, "Extra information in the output file");

  // A code such as 7 ends as a FAIL, which passes this test itself, so the nesting stops there.
  if (verdict > VerdictTrailingData) Finish(VerdictFail, "What is the code ??? ");
  ThisRun().convention->deliver(verdict, comment);
  // Every delivery ends the process.
  ExitSequence(3);
}

void FinishWithScore(double score, std::string_view comment) {
  // Negated so that NaN, for which both comparisons are false, is refused too; 0 and 1 themselves
  // pass.
  if (!(score >= 0 && score <= 1)) {
    std::string failure = "Score out of range: ";
    failure += ScoreText(score);
    Finish(VerdictFail, failure);
  }
  ThisRun().convention->deliverScore(score, comment);
  // Every delivery ends the process.
  ExitSequence(3);
}

}  // namespace judgekit
