/*
 * Drives StartUp and ShutDown through the arguments held by the recording platform and checks what
 * they leave behind. A successful start-up fills in the report name and format in ThisRun() and
 * opens the three global streams; a failing one ends in an exit that RunToExit catches, with its
 * verdict on the console or in the report. All of that state is global, so loops reset the library
 * before each new set of arguments.
 */
#include <gtest/gtest.h>

#include "conventions/convention.h"
#include "judgekit/in_stream.h"
#include "judgekit/start_up.h"
#include "judgekit/verdicts.h"
#include "recording_platform.h"
#include "run/run_state.h"
#include "run/start_up_internals.h"
#include "streams/stream_internals.h"
#include "temp_dir.h"

namespace judgekit::testing {
namespace {

// The three files hold different words, so a test can tell which stream was opened over which
// file.
class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLibrary();
    input_ = dir_.Write("input", "in\n");
    output_ = dir_.Write("output", "out\n");
    answer_ = dir_.Write("answer", "ans\n");
  }
  void TearDown() override { ResetLibrary(); }

  void Arguments(std::vector<std::string> arguments) { Recorded.arguments = std::move(arguments); }
  // StartUp takes the paths in this order: input, output, answer. Tests append the optional fourth
  // and fifth arguments to it.
  std::vector<std::string> Three() const { return {input_, output_, answer_}; }

  TempDir dir_;
  std::string input_, output_, answer_;
};

const std::string UsageLine = "FAIL " + std::string(UsageComment) + "\r\n";

TEST_F(StartUpTest, WrongArgumentCountIsAUsageFail) {
  // Three to five arguments are accepted, so these counts lie on both sides of that range.
  for (std::size_t count : {0u, 1u, 2u, 6u, 7u}) {
    ResetLibrary();
    // Every argument names a file that exists, which leaves the count as the only possible cause
    // of the FAIL.
    std::vector<std::string> arguments(count, input_);
    Arguments(arguments);
    EXPECT_EQ(RunToExit(StartUp), 3) << count << " arguments";
    EXPECT_EQ(Recorded.standardOutput, UsageLine);
    EXPECT_EQ(Recorded.events.front(), Beeped());
    EXPECT_FALSE(StreamAccess::Opened(InputStream));
  }
}

TEST_F(StartUpTest, ThreeArgumentsOpenTheStreamsInConsoleMode) {
  Arguments(Three());
  StartUp();
  EXPECT_TRUE(ThisRun().reportFileName.empty());
  EXPECT_FALSE(ThisRun().xmlReport);
  EXPECT_EQ(StreamAccess::Role(InputStream), RoleInput);
  EXPECT_EQ(StreamAccess::Role(OutputStream), RoleOutput);
  EXPECT_EQ(StreamAccess::Role(AnswerStream), RoleAnswer);
  EXPECT_EQ(InputStream.ReadLine(), "in");
  EXPECT_EQ(OutputStream.ReadLine(), "out");
  EXPECT_EQ(AnswerStream.ReadLine(), "ans");
  EXPECT_EQ(StreamAccess::Name(OutputStream), output_);
}

// The switch is recognised only in fifth place; as the fourth argument, "-XMLOUT" is simply the
// report's file name.
TEST_F(StartUpTest, FourthArgumentIsAlwaysAPlainReport) {
  for (std::string report : {dir_.File("report"), std::string("-XMLOUT")}) {
    ResetLibrary();
    std::vector<std::string> arguments = Three();
    arguments.push_back(report);
    Arguments(arguments);
    StartUp();
    EXPECT_EQ(ThisRun().reportFileName, report);
    EXPECT_FALSE(ThisRun().xmlReport);
  }
}

TEST_F(StartUpTest, FifthArgumentMustBeTheSwitch) {
  struct Row {
    std::string fifth;
    bool passes;
  };
  // Letter case is ignored, but the whole word must match, with nothing missing or added. The last
  // row has 0xcf, which is 'O' (0x4f) with its top bit set, and must not be folded into the
  // letter.
  for (const Row& row :
       {Row{"-XMLOUT", true}, Row{"-xmlout", true}, Row{"-XmLoUt", true}, Row{"-XMLOU", false},
        Row{"-XMLOUT ", false}, Row{"--XMLOUT", false}, Row{"/XMLOUT", false}, Row{"XMLOUT", false},
        Row{"", false}, Row{"-XML\xcfUT", false}}) {
    ResetLibrary();
    std::vector<std::string> arguments = Three();
    arguments.push_back(dir_.File("report"));
    arguments.push_back(row.fifth);
    Arguments(arguments);
    EXPECT_EQ(IsXmlSwitch(row.fifth), row.passes) << row.fifth;
    if (row.passes) {
      StartUp();
      EXPECT_TRUE(ThisRun().xmlReport);
      EXPECT_EQ(ThisRun().reportFileName, dir_.File("report"));
    } else {
      EXPECT_EQ(RunToExit(StartUp), 3) << row.fifth;
      EXPECT_EQ(Recorded.standardOutput, UsageLine);
      EXPECT_FALSE(StreamAccess::Opened(InputStream));
    }
  }
  // StartUp only stores the report's name; the file is not created by an accepted switch or by a
  // refused one.
  EXPECT_FALSE(dir_.Exists("report"));
}

TEST_F(StartUpTest, MissingAnswerOutranksMissingOutput) {
  // Every file is found out about before any is judged: the jury's fault is the verdict.
  Arguments({input_, dir_.File("no-output"), dir_.File("no-answer"), dir_.File("report")});
  EXPECT_EQ(RunToExit(StartUp), 3);
  // With a report file named, the console gets nothing but the line end.
  EXPECT_EQ(Recorded.standardOutput, "\r\n");
  // The path stands twice: once in the message, and once in the parentheses that a FAIL on the
  // answer adds. The output's comment in the next test has no such addition.
  EXPECT_EQ(dir_.Read("report"), ".Judgekit Result Number = 3\r\n"
                                 ".Result name (optional) = FAIL \r\n"
                                 ".Check Comments = File not found: \"" +
                                     dir_.File("no-answer") + "\" (" + dir_.File("no-answer") + ")\r\n");
}

TEST_F(StartUpTest, MissingOutputIsJudgedOnceTheAnswerIsOpened) {
  Arguments({input_, dir_.File("no-output"), answer_, dir_.File("report")});
  // The exit code is 0 although the report says 2: in report mode a verdict other than FAIL does
  // not show in the exit code.
  EXPECT_EQ(RunToExit(StartUp), 0);
  EXPECT_EQ(dir_.Read("report"), ".Judgekit Result Number = 2\r\n"
                                 ".Result name (optional) = wrong output format \r\n"
                                 ".Check Comments = File not found: \"" +
                                     dir_.File("no-output") + "\"\r\n");
}

TEST_F(StartUpTest, MissingInputReadsAsEmpty) {
  // A missing input is no fault: its stream counts as opened and is at its end at once, and
  // start-up goes on to the other files.
  Arguments({dir_.File("no-input"), output_, answer_});
  StartUp();
  EXPECT_TRUE(StreamAccess::Opened(InputStream));
  EXPECT_TRUE(InputStream.AtEnd());
  EXPECT_EQ(AnswerStream.ReadLine(), "ans");
}

TEST_F(StartUpTest, StartUpAndShutDownShareOneCountingGuard) {
  Arguments(Three());
  StartUp();
  EXPECT_EQ(OutputStream.ReadLine(), "out");
  StartUp();  // no second opening: the stream stays where it was
  EXPECT_TRUE(OutputStream.AtEnd());
  // The name serves as a probe: a ShutDown that really runs clears it. Two StartUps need two
  // ShutDowns, so the first leaves it alone and the second empties it.
  ThisRun().reportFileName = "report";
  ShutDown();  // the guard is not back at zero yet
  EXPECT_EQ(ThisRun().reportFileName, "report");
  ShutDown();
  EXPECT_TRUE(ThisRun().reportFileName.empty());
  EXPECT_TRUE(StreamAccess::Name(OutputStream).empty());
  // With the guard at zero again, a further ShutDown has no effect and the new name stays.
  ThisRun().reportFileName = "again";
  ShutDown();
  EXPECT_EQ(ThisRun().reportFileName, "again");
}

TEST_F(StartUpTest, ShutDownBeforeStartUpDoesNothing) {
  ThisRun().reportFileName = "kept";
  ShutDown();
  EXPECT_EQ(ThisRun().reportFileName, "kept");
}

}  // namespace
}  // namespace judgekit::testing
