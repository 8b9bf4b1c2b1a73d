/*
 * Checks Finish from the verdict passed in to the exit code that comes out. An accepted verdict is
 * first tested against what is left in the output stream and may turn into trailing data; the
 * result then goes to the console, or to a plain or XML report when ThisRun() names one. A report
 * that can not be written turns the verdict into a console FAIL. Tests set the global run state
 * and output stream directly, after a reset, and compare the recorded console events, the report's
 * bytes and the exit code.
 */
#include <gtest/gtest.h>

#include "judgekit/in_stream.h"
#include "judgekit/verdicts.h"
#include "recording_platform.h"
#include "run/run_state.h"
#include "streams/stream_internals.h"
#include "temp_dir.h"

namespace judgekit::testing {
namespace {

using Events = std::vector<ConsoleEvent>;

class FinishTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLibrary(); }
  void TearDown() override { ResetLibrary(); }

  int Run(Verdict verdict, std::string_view comment) {
    return RunToExit([&] { Finish(verdict, comment); });
  }
  // Sets the run state without going through StartUp. It must follow any ResetLibrary call, which
  // would wipe the name again.
  void ReportTo(std::string_view name, bool xml) {
    ThisRun().reportFileName = dir_.File(name);
    ThisRun().xmlReport = xml;
  }
  // Tests that skip this call run Finish with the output stream unopened, and an accepted verdict
  // then stands as it is.
  void OutputHolds(std::string_view bytes) { OutputStream.Open(dir_.Write("output", bytes), RoleOutput); }

  TempDir dir_;
};

// Compares the events as descriptions. Being a macro, it makes a failure point at the test's own
// line.
#define EXPECT_EVENTS(expected) EXPECT_EQ(DescribeEvents(Recorded.events), DescribeEvents(expected))

// Only the verdict's word is coloured: attribute 7 is set again after each write, and once more
// before the comment.
Events ConsoleSequence(std::uint16_t attribute, std::string word, std::string comment) {
  return {SetAttribute(attribute), Wrote(word),     SetAttribute(7), SetAttribute(7),
          Wrote(comment),          SetAttribute(7), Wrote("\r\n"),   SetAttribute(7)};
}

// A FAIL sounds its tone before any text and, unlike the other verdicts, does not set the
// attribute after the line end. Two tones occur when one FAIL leads to another.
Events FailSequence(std::string comment, int tones = 1) {
  Events events(static_cast<std::size_t>(tones), Beeped());
  for (const ConsoleEvent& event : {SetAttribute(12), Wrote("FAIL "), SetAttribute(7), SetAttribute(7),
                                    Wrote(comment), SetAttribute(7), Wrote("\r\n")})
    events.push_back(event);
  return events;
}

TEST_F(FinishTest, ConsoleModeShowsEachVerdictInItsColour) {
  struct Row {
    Verdict verdict;
    std::uint16_t attribute;
    std::string word;
    int exitCode;
  };
  // Trailing data shares its word and exit code with a presentation error; on the console only the
  // colour, 11 instead of 12, tells them apart.
  for (const Row& row : {Row{VerdictOk, 10, "ok ", 0}, Row{VerdictWrongAnswer, 12, "wrong answer ", 1},
                         Row{VerdictPresentationError, 12, "wrong output format ", 2},
                         Row{VerdictTrailingData, 11, "wrong output format ", 2}}) {
    ResetLibrary();
    EXPECT_EQ(Run(row.verdict, "the comment"), row.exitCode) << int(row.verdict);
    EXPECT_EVENTS(ConsoleSequence(row.attribute, row.word, "the comment"));
    EXPECT_EQ(Recorded.standardOutput, row.word + "the comment\r\n");
  }
}

TEST_F(FinishTest, FailSoundsTheToneAndLeavesColourAndStreamsAlone) {
  OutputHolds("data");
  EXPECT_EQ(Run(VerdictFail, "broken"), 3);
  EXPECT_EVENTS(FailSequence("broken"));
  EXPECT_TRUE(StreamAccess::Opened(OutputStream));
}

TEST_F(FinishTest, NonFailVerdictClosesTheStreams) {
  OutputHolds("data");
  EXPECT_EQ(Run(VerdictWrongAnswer, "x"), 1);
  EXPECT_FALSE(StreamAccess::Opened(OutputStream));
}

TEST_F(FinishTest, UnknownCodeIsAFail) {
  // A code that is no known verdict ends as a FAIL, and the caller's comment is replaced by a
  // fixed one.
  for (Verdict code : {Verdict{5}, Verdict{7}, Verdict{255}}) {
    ResetLibrary();
    EXPECT_EQ(Run(code, "ignored"), 3);
    EXPECT_EVENTS(FailSequence("What is the code ??? "));
  }
}

TEST_F(FinishTest, AcceptedOutputMustHoldOnlyBlanksBeyondWhatWasRead) {
  OutputHolds(" \t\r\n  \n");
  EXPECT_EQ(Run(VerdictOk, "Ok"), 0);
  EXPECT_EQ(Recorded.standardOutput, "ok Ok\r\n");

  ResetLibrary();
  // The blanks are skipped, but the x behind them turns the accepted verdict into trailing data,
  // and the comment "Ok" is dropped.
  OutputHolds("  \n x");
  EXPECT_EQ(Run(VerdictOk, "Ok"), 2);
  EXPECT_EVENTS(ConsoleSequence(11, "wrong output format ", "Extra information in the output file"));

  // Only an accepted output is tested for trailing data.
  ResetLibrary();
  OutputHolds("x");
  EXPECT_EQ(Run(VerdictWrongAnswer, "no"), 1);
  EXPECT_EQ(Recorded.standardOutput, "wrong answer no\r\n");
}

// The code is the number written in the report, not the exit code. The word brings its own
// trailing blank, so "ok " leaves a blank before the line end.
std::string PlainReport(int code, std::string word, std::string comment) {
  return ".Judgekit Result Number = " + std::to_string(code) + "\r\n.Result name (optional) = " + word +
         "\r\n.Check Comments = " + comment + "\r\n";
}

// The caller passes the text already escaped; nothing is escaped here, so a test spells out the
// exact bytes it expects.
std::string XmlReportText(std::string outcome, std::string escaped) {
  return "<result outcome = \"" + outcome + "\">" + escaped + "</result>\r\n";
}

TEST_F(FinishTest, ReportModeWritesTheReportAndOnlyALineEnd) {
  struct Row {
    Verdict verdict;
    int code;
    std::string word;
    std::string outcome;
    int exitCode;
  };
  // The report's number and the exit code differ: a wrong answer is written as 1 but exits with 0,
  // and only FAIL keeps its 3.
  for (const Row& row : {Row{VerdictOk, 0, "ok ", "accepted", 0},
                         Row{VerdictWrongAnswer, 1, "wrong answer ", "wrong-answer", 0},
                         Row{VerdictPresentationError, 2, "wrong output format ", "presentation-error", 0},
                         Row{VerdictFail, 3, "FAIL ", "fail", 3},
                         Row{VerdictTrailingData, 2, "wrong output format ", "presentation-error", 0}}) {
    for (bool xml : {false, true}) {
      ResetLibrary();
      ReportTo("report", xml);
      EXPECT_EQ(Run(row.verdict, "Line 1 x"), row.exitCode);
      EXPECT_EQ(Recorded.standardOutput, "\r\n");
      Events expected = {Wrote("\r\n"), SetAttribute(7)};
      // A FAIL sounds its tone in report mode too, and again leaves the attribute unset.
      if (row.verdict == VerdictFail) expected = {Beeped(), Wrote("\r\n")};
      EXPECT_EVENTS(expected);
      EXPECT_EQ(dir_.Read("report"),
                xml ? XmlReportText(row.outcome, "Line 1 x") : PlainReport(row.code, row.word, "Line 1 x"))
          << int(row.verdict) << " xml " << xml;
    }
  }
}

TEST_F(FinishTest, TrailingDataInReportMode) {
  for (bool xml : {false, true}) {
    ResetLibrary();
    // Nothing has been read from the stream, so the whole "1 2" counts as extra information.
    OutputHolds("1 2");
    ReportTo("report", xml);
    EXPECT_EQ(Run(VerdictOk, "Ok"), 0);
    EXPECT_EQ(dir_.Read("report"),
              xml ? XmlReportText("presentation-error", "Extra information in the output file")
                  : PlainReport(2, "wrong output format ", "Extra information in the output file"));
  }
}

TEST_F(FinishTest, XmlEscapesMarkupAndNonPrintableBytes) {
  ReportTo("report", true);
  // The zero byte is added as a separate string because inside the literal it would end the text.
  // Bytes below 32 become dots, so "\r\n", 0 and 1 after the f give four; 200 and 255 become
  // question marks; 0x7f and the apostrophe pass unchanged.
  std::string comment = "a<b&c\"d>e\tf\r\n" + std::string(1, '\0') + "\x01" + std::string(1, char(200)) +
                        std::string(1, char(255)) + "\x7f'z]]>";
  Run(VerdictWrongAnswer, comment);
  EXPECT_EQ(dir_.Read("report"),
            XmlReportText("wrong-answer", "a&lt;b&amp;c&quot;d&gt;e.f....??\x7f'z]]&gt;"));
}

TEST_F(FinishTest, PlainReportKeepsTheCommentByteForByte) {
  ReportTo("report", false);
  // The length of 6 is needed to keep the zero byte and the 0xc8 after it.
  std::string comment = std::string("<&\"\t\0\xc8", 6);
  Run(VerdictWrongAnswer, comment);
  EXPECT_EQ(dir_.Read("report"), PlainReport(1, "wrong answer ", comment));
}

TEST_F(FinishTest, PlainReportKeepsThreeLinesWhateverTheComment) {
  // A file name with a line end in it reaches the comment unchanged.
  ReportTo("report", false);
  Run(VerdictFail, "File not found: \"a\r\nb\n\rc\" (a\r\nb\n\rc)");
  // Each carriage return or line feed becomes one dot, so "\r\n" gives two and the comment keeps
  // its length.
  EXPECT_EQ(dir_.Read("report"), PlainReport(3, "FAIL ", "File not found: \"a..b..c\" (a..b..c)"));
}

TEST_F(FinishTest, EmptyComment) {
  ReportTo("plain", false);
  Run(VerdictOk, "");
  EXPECT_EQ(dir_.Read("plain"), PlainReport(0, "ok ", ""));
  ResetLibrary();
  ReportTo("xml", true);
  Run(VerdictOk, "");
  EXPECT_EQ(dir_.Read("xml"), "<result outcome = \"accepted\"></result>\r\n");
}

TEST_F(FinishTest, ExistingReportIsReplacedNotAppendedTo) {
  // The old content is far longer than the new report, so any part of it left behind would show in
  // the comparison.
  dir_.Write("report", std::string(5000, 'z'));
  ReportTo("report", false);
  Run(VerdictOk, "Ok");
  EXPECT_EQ(dir_.Read("report"), PlainReport(0, "ok ", "Ok"));
}

TEST_F(FinishTest, UnwritableReportBecomesAConsoleFail) {
  struct Row {
    std::string path;
    Verdict verdict;
    int tones;
  };
  std::string missingDirectory = dir_.File("no-such-dir/report");
  // A verdict of FAIL gives two tones: its own before the report is tried, then that of the FAIL
  // about the report. The others give one.
  for (const Row& row : {Row{missingDirectory, VerdictWrongAnswer, 1}, Row{missingDirectory, VerdictFail, 2},
                         Row{missingDirectory, VerdictOk, 1}}) {
    for (bool xml : {false, true}) {
      ResetLibrary();
      ThisRun().reportFileName = row.path;
      ThisRun().xmlReport = xml;
      EXPECT_EQ(Run(row.verdict, "comment"), 3);
      EXPECT_EVENTS(FailSequence("Can not write to Result file", row.tones));
      // The name is cleared on the way, which sends the second FAIL to the console instead of back
      // to the same file.
      EXPECT_TRUE(ThisRun().reportFileName.empty());
    }
  }
  // The missing directory is not created in the attempt.
  EXPECT_FALSE(dir_.Exists("no-such-dir"));
}

// The verdict changes twice: accepted becomes trailing data because of the x, and that becomes a
// FAIL when the report can not be written. Only the last is a FAIL, hence the single tone.
TEST_F(FinishTest, TrailingDataThenUnwritableReport) {
  OutputHolds("x");
  ThisRun().reportFileName = dir_.File("no-such-dir/report");
  EXPECT_EQ(Run(VerdictOk, "Ok"), 3);
  EXPECT_EVENTS(FailSequence("Can not write to Result file"));
}

}  // namespace
}  // namespace judgekit::testing
