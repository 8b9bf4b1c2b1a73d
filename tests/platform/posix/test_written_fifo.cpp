// Files the run writes that are FIFOs: one without a reader must not hold up
// the run, one with a reader is written as any file is.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "temp_dir.h"

namespace judgekit::testing {
namespace {

TEST(WrittenFifo, WithoutAReaderFailsAtOnce) {
  TempDir dir;
  std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::intptr_t handle = -1;
  auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(platform::OpenReportFile(fifo, handle));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(WrittenFifo, WithAReaderTakesMoreThanThePipeHolds) {
  TempDir dir;
  std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The reader's end, open before the writer comes, then blocking.
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(::fcntl(reader, F_SETFL, ::fcntl(reader, F_GETFL) & ~O_NONBLOCK), 0);
  std::intptr_t handle = -1;
  ASSERT_TRUE(platform::OpenReportFile(fifo, handle));
  std::size_t got = 0;
  std::thread draining([&] {
    char block[4096];
    for (ssize_t n; (n = ::read(reader, block, sizeof block)) > 0;) got += static_cast<std::size_t>(n);
  });
  // Four times a pipe's usual 64 KiB: a write left non-blocking would stop short.
  std::string data(1 << 18, 'x');
  EXPECT_TRUE(platform::WriteReportFile(handle, data.data(), data.size()));
  EXPECT_TRUE(platform::CloseReportFile(handle));
  draining.join();
  ::close(reader);
  EXPECT_EQ(got, data.size());
}

TEST(WrittenFifo, DevicesStillOpen) {
  std::intptr_t handle = -1;
  ASSERT_TRUE(platform::OpenReportFile("/dev/null", handle));
  EXPECT_TRUE(platform::WriteReportFile(handle, "x", 1));
  EXPECT_TRUE(platform::CloseReportFile(handle));
}

}  // namespace
}  // namespace judgekit::testing
