// The classic convention's report file: plain (three lines) or XML, written
// in large pieces.
#include <cstdint>
#include <cstring>

#include "conventions/classic_report.h"
#include "platform/platform.h"
#include "streams/byte_vectors.h"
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
    if (text.empty()) return;
    if (text.size() > sizeof ReportPending - used) {
      Flush();
      if (text.size() > sizeof ReportPending) {
        if (!failed && !platform::WriteReportFile(handle, text.data(), text.size())) failed = true;
        return;
      }
    }
    std::memcpy(ReportPending + used, text.data(), text.size());
    used += text.size();
  }
};

// The bytes the XML report writes otherwise: markup, controls, non-ASCII.
vectors::Bytes XmlChanged(vectors::Bytes v) {
  namespace vx = vectors;
  vx::Bytes markup = vx::Or(vx::Or(vx::Equal(v, vx::Splat('<')), vx::Equal(v, vx::Splat('>'))),
                            vx::Or(vx::Equal(v, vx::Splat('"')), vx::Equal(v, vx::Splat('&'))));
  vx::Bytes high = vx::Xor(vx::AtMost(v, 127), vx::Equal(v, v));
  return vx::Or(markup, vx::Or(vx::AtMost(v, 31), high));
}

// Writes text with each byte that Changed marks written by Change; the runs
// between them, found by vector, are copied as they are. A quoted line of
// hundreds of MiB passes here.
template <typename Changed, typename Change>
void WriteChanging(ReportWriter& report, std::string_view text, Changed changed, Change change) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t from = 0; from < text.size();) {
    std::size_t run = vectors::Run<true>(bytes + from, text.size() - from, changed);
    report.Put(text.substr(from, run));
    from += run;
    if (from < text.size()) change(bytes[from++]);
  }
}

void WriteXmlEscaped(ReportWriter& report, std::string_view text) {
  WriteChanging(report, text, XmlChanged, [&](unsigned char byte) {
    switch (byte) {
      case '<': report.Put("&lt;"); break;
      case '>': report.Put("&gt;"); break;
      case '"': report.Put("&quot;"); break;
      case '&': report.Put("&amp;"); break;
      default: report.Put(byte < 32 ? '.' : '?');
    }
  });
}

// The plain report is read line by line: a CR or LF in the comment (a file
// name may hold one) would end its third line early, so it is written as '.'.
// Each of the two is found by memchr (the C library's widest vectors), the
// next of each kept, so the text is passed once for each.
void WritePlainComment(ReportWriter& report, std::string_view comment) {
  if (comment.empty()) return;
  const char* end = comment.data() + comment.size();
  auto next = [end](const char* from, char byte) {
    const void* found = std::memchr(from, byte, static_cast<std::size_t>(end - from));
    return found ? static_cast<const char*>(found) : end;
  };
  const char* from = comment.data();
  const char* cr = next(from, '\r');
  const char* lf = next(from, '\n');
  for (;;) {
    const char* at = cr < lf ? cr : lf;
    report.Put(std::string_view(from, static_cast<std::size_t>(at - from)));
    if (at == end) return;
    report.Put('.');
    from = at + 1;
    if (at == cr) cr = next(from, '\r');
    if (at == lf) lf = next(from, '\n');
  }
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
