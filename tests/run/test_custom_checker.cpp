// RunCustomChecker: a custom checker's own failures end as a FAIL naming
// them, exit code 3 in console and report mode; a verdict passes untouched.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "judgekit/in_stream.h"
#include "judgekit/interaction.h"
#include "judgekit/start_up.h"
#include "judgekit/verdicts.h"
#include "recording_platform.h"
#include "temp_dir.h"

namespace judgekit::testing {
namespace {

// The library keeps its state in globals, so it is reset on both sides of each test to keep one
// run from leaking into another.
class CustomCheckerTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLibrary(); }
  void TearDown() override { ResetLibrary(); }

  // Resets first, so a test may call it repeatedly. The arguments travel through Recorded, which
  // is why the count and array passed are empty. A fourth argument, the report path, selects
  // report mode.
  int Run(void (*routine)(), bool report) {
    ResetLibrary();
    Recorded.arguments = {dir_.Write("input", "1"), dir_.Write("output", "2"), dir_.Write("answer", "3")};
    if (report) Recorded.arguments.push_back(dir_.File("report"));
    return RunToExit([&] { RunCustomChecker(0, nullptr, routine); });
  }

  TempDir dir_;
};

void ThrowsRuntimeError() { throw std::runtime_error("index 7 beyond the input"); }
void ThrowsBadAlloc() { throw std::bad_alloc(); }
void ThrowsAnInt() { throw 42; }
void ThrowsLongMessage() { throw std::logic_error(std::string(5000, 'm')); }
void Returns() {}
// The output file holds "2", which is within 0 to 9 here but outside the 0 to 1 of
// ReadsAWrongAnswer.
void ReadsThenAccepts() {
  OutputStream.ReadInteger(0, 9);
  Finish(VerdictOk, "fine");
}
void ReadsAWrongAnswer() { OutputStream.ReadInteger(0, 1); }

TEST_F(CustomCheckerTest, FailuresAreFailsInEveryMode) {
  struct Row {
    void (*routine)();
    std::string comment;
  };
  // The exception text is cut to 200 characters plus "...", so the 5000-character message shortens
  // while the others stay whole.
  const Row rows[] = {
      {ThrowsRuntimeError, "Checker failed: exception: index 7 beyond the input"},
      {ThrowsBadAlloc, "Checker failed: out of memory"},
      {ThrowsAnInt, "Checker failed: unknown exception"},
      {ThrowsLongMessage, "Checker failed: exception: " + std::string(200, 'm') + "..."},
      {Returns, "Checker ended without a verdict"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Run(row.routine, false), 3) << row.comment;
    EXPECT_EQ(Recorded.standardOutput, "FAIL " + row.comment + "\r\n");
    EXPECT_EQ(Run(row.routine, true), 3) << row.comment;
    // In report mode the comment goes to the file, and the console gets just a line end.
    EXPECT_EQ(Recorded.standardOutput, "\r\n");
    EXPECT_EQ(dir_.Read("report"), ".Judgekit Result Number = 3\r\n.Result name (optional) = FAIL \r\n"
                                   ".Check Comments = " +
                                       row.comment + "\r\n");
  }
}

TEST_F(CustomCheckerTest, VerdictsPassAsTheyAre) {
  EXPECT_EQ(Run(ReadsThenAccepts, false), 0);
  EXPECT_EQ(Recorded.standardOutput, "ok fine\r\n");
  EXPECT_EQ(Run(ReadsAWrongAnswer, false), 1);
  EXPECT_EQ(Recorded.standardOutput, "wrong answer Expected an integer from 0 to 1, found 2\r\n");
  // A wrong answer exits with 0 in report mode, unlike the failures above, which keep 3 in both
  // modes.
  EXPECT_EQ(Run(ReadsAWrongAnswer, true), 0);
}

// Would finish with an ok verdict if it ran, so the expected exit code 3 also shows that it
// didn't.
void Talks() {
  ToSolution.WriteLine("1 1");
  Finish(VerdictOk, "talked");
}

// A program linked in a convention without interaction has no solution to
// talk to: a FAIL at start, before the routine runs, not a write to nowhere.
TEST_F(CustomCheckerTest, AnInteractorInTheClassicConventionFails) {
  // Sets up its arguments by hand because Run starts RunCustomChecker, not RunInteractor.
  ResetLibrary();
  Recorded.arguments = {dir_.Write("input", "1"), dir_.Write("output", "2"), dir_.Write("answer", "3")};
  EXPECT_EQ(RunToExit([&] { RunInteractor(0, nullptr, Talks); }), 3);
  EXPECT_EQ(Recorded.standardOutput,
            "FAIL No solution to talk to: the program was not built as an interactor\r\n");
}

}  // namespace
}  // namespace judgekit::testing
