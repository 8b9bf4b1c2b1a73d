// Streams over pipes, which have no size and cannot be read back.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "line_compare_fixture.h"
#include "stream_fixture.h"

namespace judgekit::testing {
namespace {

void Feed(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put <= 0) break;
    done += static_cast<std::size_t>(put);
  }
  ::close(fd);
}

std::string Lines(std::size_t length) {
  std::string data(length, '.');
  for (std::size_t i = 0; i < length; ++i) data[i] = static_cast<char>('a' + i % 23);
  return data;
}

TEST_F(StreamTest, PipeIsReadToItsEnd) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  std::string data = Lines(2 * BlockSize + 100) + "\nlast";
  std::thread writer(Feed, ends[1], data);
  InStream& stream = OpenFile("/dev/fd/" + std::to_string(ends[0]), RoleOutput);
  std::string first = stream.ReadLine();
  std::string last = stream.ReadLine();
  writer.join();
  ::close(ends[0]);
  EXPECT_FALSE(StreamAccess::Sized(stream));
  EXPECT_EQ(first.size(), data.size() - 5);
  EXPECT_EQ(last, "last");
  EXPECT_TRUE(stream.AtEnd());
}

// Only the input is opened without waiting for a writer; the output and the
// answer must still wait, or a writer that starts after the checker would
// leave them empty.
TEST_F(StreamTest, FifoOutputAndAnswerWaitForAWriterThatComesLater) {
  for (StreamRole role : {RoleOutput, RoleAnswer}) {
    std::string fifo = dir_.File("fifo" + std::to_string(role));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      Feed(::open(fifo.c_str(), O_WRONLY), "late\n");
    });
    InStream& stream = OpenFile(fifo, role);
    std::string line = stream.ReadLine();
    writer.join();
    EXPECT_EQ(line, "late") << "role " << role;
    EXPECT_TRUE(stream.AtEnd());
  }
}

// Without a size nothing can be read back: the common start of a line is
// kept as it passes instead.
TEST_F(LineCompareTest, AgreesWithTheReferenceOnPipes) {
  std::mt19937 random(7);
  for (int i = 0; i < 300; ++i) {
    FilePair pair = RandomPair(random);
    Outcome expected = Compare(pair.output, pair.answer, ReferenceCompare);
    int outputPipe[2], answerPipe[2];
    ASSERT_EQ(::pipe(outputPipe), 0);
    ASSERT_EQ(::pipe(answerPipe), 0);
    std::thread outputWriter(Feed, outputPipe[1], pair.output);
    std::thread answerWriter(Feed, answerPipe[1], pair.answer);
    Outcome got = RunOn("/dev/fd/" + std::to_string(outputPipe[0]),
                        "/dev/fd/" + std::to_string(answerPipe[0]), linecheck::CompareLines);
    // The run may stop before the writers are done; let them finish.
    ResetLibrary();
    ::close(outputPipe[0]);
    ::close(answerPipe[0]);
    outputWriter.join();
    answerWriter.join();
    ASSERT_EQ(got, expected) << "case " << i << ": " << ::testing::PrintToString(pair.output) << " against "
                             << ::testing::PrintToString(pair.answer);
  }
}

// With one side a pipe, a quoted line's common start is read back from the
// other side's file, and the pipe's rest read on.
TEST_F(LineCompareTest, AgreesWithTheReferenceWithOnePipe) {
  std::mt19937 random(8);
  for (int i = 0; i < 200; ++i) {
    FilePair pair = i % 2 ? RandomPair(random) : RandomLongPair(random, 400);
    Outcome expected = Compare(pair.output, pair.answer, ReferenceCompare);
    bool outputPiped = i % 4 < 2;
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::thread writer(Feed, ends[1], outputPiped ? pair.output : pair.answer);
    std::string piped = "/dev/fd/" + std::to_string(ends[0]);
    std::string file = dir_.Write(outputPiped ? "answer" : "output", outputPiped ? pair.answer : pair.output);
    Outcome got = outputPiped ? RunOn(piped, file, linecheck::CompareLines)
                              : RunOn(file, piped, linecheck::CompareLines);
    ResetLibrary();
    ::close(ends[0]);
    writer.join();
    ASSERT_EQ(got, expected) << "case " << i << ": " << ::testing::PrintToString(pair.output) << " against "
                             << ::testing::PrintToString(pair.answer);
  }
}

}  // namespace
}  // namespace judgekit::testing
