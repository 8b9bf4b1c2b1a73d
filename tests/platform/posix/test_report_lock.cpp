// A report file another run is writing: held by a lock, as a second writer
// would find it.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "judgekit/verdicts.h"
#include "recording_platform.h"
#include "run/run_state.h"
#include "temp_dir.h"

namespace judgekit::testing {
namespace {

const std::string PlainOk =
    ".Judgekit Result Number = 0\r\n.Result name (optional) = ok \r\n.Check Comments = Ok\r\n";

// Another descriptor for the file, locked as the other run's would be.
int HoldLocked(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY);
  EXPECT_GE(fd, 0) << path;
  EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0) << path;
  return fd;
}

TEST(ReportHeldByAnotherRun, IsRefusedUntouchedAndFreeOnceReleased) {
  TempDir dir;
  std::string report = dir.Write("report", "the other run's report\r\n");
  for (bool xml : {false, true}) {
    ResetLibrary();
    int held = HoldLocked(report);
    ThisRun().reportFileName = report;
    ThisRun().xmlReport = xml;
    EXPECT_EQ(RunToExit([] { Finish(VerdictOk, "Ok"); }), 3);
    EXPECT_EQ(Recorded.standardOutput, "FAIL Can not write to Result file\r\n");
    EXPECT_EQ(dir.Read("report"), "the other run's report\r\n");
    ::close(held);
  }
  // The lock lives as long as the other run's descriptor, no longer.
  ResetLibrary();
  ThisRun().reportFileName = report;
  EXPECT_EQ(RunToExit([] { Finish(VerdictOk, "Ok"); }), 0);
  EXPECT_EQ(dir.Read("report"), PlainOk);
  ResetLibrary();
}

// Many runs may share a device as their report; only files are held.
TEST(ReportHeldByAnotherRun, DeviceIsNotHeld) {
  ResetLibrary();
  int held = HoldLocked("/dev/null");
  ThisRun().reportFileName = "/dev/null";
  EXPECT_EQ(RunToExit([] { Finish(VerdictOk, "Ok"); }), 0);
  EXPECT_EQ(Recorded.standardOutput, "\r\n");
  ::close(held);
  ResetLibrary();
}

}  // namespace
}  // namespace judgekit::testing
