// Streams over pipes, which have no size and cannot be read back.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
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

// A reader returns once its token or line is whole, with the writer still
// there and sending nothing more: an interactor reads a message, then answers
// it, and the solution waits for that answer. Each case runs apart, with a
// time limit; on a hang the write end is closed so that the reader ends and
// the case fails instead of holding up the suite.
TEST_F(StreamTest, ReaderOnAnOpenPipeReturnsOnceItsTokenIsWhole) {
  struct Case {
    const char* name;
    std::string sent;
    std::function<std::string(InStream&)> read;
    std::string expected;
  };
  const Case cases[] = {
      {"integer and line end", "5\n",
       [](InStream& s) {
         std::int64_t value = s.ReadInteger(0, 9);
         s.ExpectLineEnd();
         return std::to_string(value);
       },
       "5"},
      {"integer and CR LF", "-17\r\n",
       [](InStream& s) {
         std::int64_t value = s.ReadInteger(-100, 100);
         s.ExpectLineEnd();
         return std::to_string(value);
       },
       "-17"},
      {"word, space, integer", "? 12\n",
       [](InStream& s) {
         s.strict = true;
         std::string word = s.ReadWord(1);
         s.ExpectSpace();
         std::int64_t value = s.ReadInteger(1, 100);
         s.ExpectLineEnd();
         return word + std::to_string(value);
       },
       "?12"},
      {"a line", "higher\n", [](InStream& s) { return s.ReadLine(); }, "higher"},
      {"rest of line", "lower\n", [](InStream& s) { return s.ReadRestOfLine(10); }, "lower"},
      {"a real", "2.5\n",
       [](InStream& s) {
         Real80 value = s.ReadReal();
         s.SkipLine();
         return std::to_string(DoubleFromReal80(value));
       },
       std::to_string(2.5)},
      {"two lines", "1\n2\n",
       [](InStream& s) {
         std::string first = s.ReadLine();
         return first + s.ReadLine();
       },
       "12"},
  };
  for (const Case& c : cases) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], c.sent.data(), c.sent.size()), static_cast<ssize_t>(c.sent.size()));
    InStream& stream = OpenFile("/dev/fd/" + std::to_string(ends[0]), RoleOutput);
    stream.strict = false;
    std::future<std::string> reading = std::async(std::launch::async, [&] { return c.read(stream); });
    bool returned = reading.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    ::close(ends[1]);
    std::string got = reading.get();
    ::close(ends[0]);
    EXPECT_TRUE(returned) << c.name << ": the reader waited for bytes past its token";
    EXPECT_EQ(got, c.expected) << c.name;
  }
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
