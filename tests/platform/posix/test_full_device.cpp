// A report file that opens but cannot be written: /dev/full.
#include <gtest/gtest.h>

#include "judgekit/in_stream.h"
#include "judgekit/verdicts.h"
#include "recording_platform.h"
#include "run/run_state.h"
#include "temp_dir.h"

namespace judgekit::testing {
namespace {

// The failed write outranks the verdict: even VerdictOk, in plain or XML form, ends with exit code
// 3 and the same console message.
TEST(ReportOnAFullDisk, BecomesAConsoleFail) {
  TempDir dir;
  for (Verdict verdict : {VerdictOk, VerdictWrongAnswer, VerdictFail}) {
    for (bool xml : {false, true}) {
      ResetLibrary();
      OutputStream.Open(dir.Write("output", ""), RoleOutput);
      ThisRun().reportFileName = "/dev/full";
      ThisRun().xmlReport = xml;
      EXPECT_EQ(RunToExit([&] { Finish(verdict, "comment"); }), 3);
      EXPECT_EQ(Recorded.standardOutput, "FAIL Can not write to Result file\r\n");
      EXPECT_EQ(Recorded.events.front(), Beeped());
      // By the time the exit is recorded, the report name has been cleared.
      EXPECT_TRUE(ThisRun().reportFileName.empty());
    }
  }
  // Leaves no report settings behind for later tests.
  ResetLibrary();
}

}  // namespace
}  // namespace judgekit::testing
