// Verdicts and result reporting: Finish, the console, and the report file.
#include "judgekit/verdicts.h"

#include <cstdint>

#include "conventions/convention.h"
#include "judgekit/in_stream.h"
#include "judgekit/start_up.h"
#include "platform/platform.h"
#include "streams/stream_internals.h"

namespace judgekit {

std::string ReportFileName;
bool XmlReport = false;

namespace {

constexpr std::string_view LineEnd = "\r\n";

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

constexpr std::string_view OutcomeNames[4] = {"accepted", "wrong-answer", "presentation-error", "fail"};

// Static like the streams' blocks, so that a small stack is enough; only one
// report is ever being written.
char ReportPending[1 << 14];

// Collects report bytes and hands them to the platform in large pieces;
// remembers whether any write failed.
struct ReportWriter {
  std::intptr_t handle;
  bool failed = false;
  std::size_t used = 0;

  void Flush() {
    if (used > 0 && !failed && !platform::WriteReportFile(handle, ReportPending, used)) failed = true;
    used = 0;
  }
  void Put(char byte) {
    if (used == sizeof ReportPending) Flush();
    ReportPending[used++] = byte;
  }
  void Put(std::string_view text) {
    if (text.size() > sizeof ReportPending - used) {
      Flush();
      if (text.size() > sizeof ReportPending) {
        if (!failed && !platform::WriteReportFile(handle, text.data(), text.size())) failed = true;
        return;
      }
    }
    for (char byte : text) ReportPending[used++] = byte;
  }
};

void WriteXmlEscaped(ReportWriter& report, std::string_view text) {
  for (char signedByte : text) {
    unsigned char byte = static_cast<unsigned char>(signedByte);
    switch (byte) {
      case '<': report.Put("&lt;"); break;
      case '>': report.Put("&gt;"); break;
      case '"': report.Put("&quot;"); break;
      case '&': report.Put("&amp;"); break;
      default:
        if (byte < 32) report.Put('.');
        else if (byte >= 128) report.Put('?');
        else report.Put(static_cast<char>(byte));
    }
  }
}

// The plain report is read line by line: a CR or LF in the comment (a file
// name may hold one) would end its third line early, so it is written as '.'.
void WritePlainComment(ReportWriter& report, std::string_view comment) {
  std::size_t from = 0;
  for (std::size_t at = comment.find_first_of("\r\n"); at != std::string_view::npos;
       at = comment.find_first_of("\r\n", from)) {
    report.Put(comment.substr(from, at - from));
    report.Put('.');
    from = at + 1;
  }
  report.Put(comment.substr(from));
}

// True when the whole report reached the file and the file was closed.
bool WriteReport(Verdict reported, std::string_view word, std::string_view comment) {
  ReportWriter report;
  if (!OpenWrittenFile(ReportFileName, report.handle)) return false;
  if (XmlReport) {
    report.Put("<result outcome = \"");
    report.Put(OutcomeNames[reported]);
    report.Put("\">");
    WriteXmlEscaped(report, comment);
    report.Put("</result>");
    report.Put(LineEnd);
  } else {
    report.Put(".Judgekit Result Number = ");
    report.Put(static_cast<char>('0' + reported));
    report.Put(LineEnd);
    report.Put(".Result name (optional) = ");
    report.Put(word);
    report.Put(LineEnd);
    report.Put(".Check Comments = ");
    WritePlainComment(report, comment);
    report.Put(LineEnd);
  }
  report.Flush();
  bool closed = platform::CloseReportFile(report.handle);
  return closed && !report.failed;
}

}  // namespace

void SetTextColour(std::uint16_t attribute) { platform::SetConsoleAttribute(attribute); }

void PrintColoured(std::uint16_t attribute, std::string_view text) {
  if (!ReportFileName.empty()) return;
  SetTextColour(attribute);
  platform::WriteStandardOutput(text);
  SetTextColour(AttributeGrey);
}

std::string_view VerdictWord(Verdict verdict) { return VerdictLooks[verdict].word; }

void Finish(Verdict verdict, std::string_view comment) {
  if (verdict == VerdictOk && OutputStream.opened && !OutputStream.AtEndAfterBlanks())
    Finish(VerdictTrailingData, "Extra information in the output file");

  if (verdict > VerdictTrailingData) Finish(VerdictFail, "What is the code ??? ");
  ProcessConvention->deliver(verdict, comment);
  // Every delivery ends the process.
  ExitSequence(3);
}

void DeliverClassic(Verdict verdict, std::string_view comment) {
  const VerdictLook& look = VerdictLooks[verdict];
  if (verdict == VerdictFail) platform::SoundTone(100, 300);
  PrintColoured(look.attribute, look.word);
  Verdict reported = verdict == VerdictTrailingData ? VerdictPresentationError : verdict;

  if (!ReportFileName.empty() && !WriteReport(reported, look.word, comment)) {
    // Given up for the rest of the run: the failure itself goes to the console.
    ReportFileName.clear();
    Finish(VerdictFail, "Can not write to Result file");
  }

  PrintColoured(AttributeGrey, comment);
  platform::WriteStandardOutput(LineEnd);

  if (reported == VerdictFail) ExitSequence(3);
  InputStream.Close();
  OutputStream.Close();
  AnswerStream.Close();
  SetTextColour(AttributeGrey);
  ExitSequence(reported == VerdictOk || !ReportFileName.empty() ? 0 : reported);
}

}  // namespace judgekit
