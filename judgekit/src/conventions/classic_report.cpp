// The classic convention's report file: plain (three lines) or XML, written
// in large pieces.
#include <cstdint>

#include "conventions/classic_report.h"
#include "platform/platform.h"
#include "streams/stream_internals.h"

namespace judgekit {

namespace {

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

}  // namespace

bool WriteReport(const std::string& fileName, bool xml, Verdict reported, std::string_view word,
                 CommentPieces comment) {
  ReportWriter report;
  if (!OpenWrittenFile(fileName, report.handle)) return false;
  if (xml) {
    report.Put("<result outcome = \"");
    report.Put(OutcomeNames[reported]);
    report.Put("\">");
    ForEachChunk(comment, [&](std::string_view chunk) { WriteXmlEscaped(report, chunk); });
    report.Put("</result>");
    report.Put(ClassicLineEnd);
  } else {
    report.Put(".Judgekit Result Number = ");
    report.Put(static_cast<char>('0' + reported));
    report.Put(ClassicLineEnd);
    report.Put(".Result name (optional) = ");
    report.Put(word);
    report.Put(ClassicLineEnd);
    report.Put(".Check Comments = ");
    ForEachChunk(comment, [&](std::string_view chunk) { WritePlainComment(report, chunk); });
    report.Put(ClassicLineEnd);
  }
  report.Flush();
  bool closed = CloseWrittenFile(report.handle);
  return closed && !report.failed;
}

}  // namespace judgekit
