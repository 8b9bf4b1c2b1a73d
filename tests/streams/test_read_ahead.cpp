// A large regular file read a block ahead on a thread of its own gives every
// reader the bytes, places and outcomes that reading each block when it is
// needed gives; ReadBack, Reopen and Close in the middle of the file too.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "judgekit/in_stream.h"
#include "platform/platform.h"
#include "recording_platform.h"
#include "stream_fixture.h"
#include "streams/stream_internals.h"

namespace judgekit::testing {
namespace {

constexpr std::uint64_t Never = std::numeric_limits<std::uint64_t>::max();

class ReadAheadTest : public StreamTest {
 protected:
  void TearDown() override {
    StreamTest::TearDown();
    ReadAheadFrom = saved_;
  }
  // Whether this process can have the thread at all (one processor: no).
  static bool ThreadsToSpare() {
    platform::ReadAhead* ahead = platform::StartReadAhead();
    if (ahead == nullptr) return false;
    platform::StopReadAhead(ahead);
    return true;
  }
  // Lines of every length around the block size, CR LF and lone CR among
  // them, the answer's way of ending: several blocks, the last one short.
  static std::string ManyBlocks(std::size_t blocks) {
    std::string text;
    for (std::size_t line = 0; text.size() < blocks * BlockSize + BlockSize / 3 + 1; ++line) {
      text += std::string(line % (2 * BlockSize + 3), static_cast<char>('a' + line % 26));
      text += line % 5 == 0 ? "\r\n" : line % 7 == 0 ? "\r" : "\n";
    }
    return text;
  }

  std::uint64_t saved_ = ReadAheadFrom;
};

TEST_F(ReadAheadTest, ReadersSeeTheSameBytes) {
  for (std::size_t blocks : {0u, 1u, 2u, 5u}) {
    const std::string text = ManyBlocks(blocks);
    const std::string path = dir_.Write("data", text);
    ReadAheadFrom = Never;
    const std::vector<std::string> lines = AllLines(OpenFile(path));
    std::vector<std::string> tokens;
    for (InStream& stream = OpenFile(path); !stream.AtEndAfterBlanks();)
      tokens.push_back(stream.ReadToken(BlankSet, BlankSet));
    ReadAheadFrom = 0;
    InStream& byLines = OpenFile(path);
    // Past the first block there is a block to read ahead.
    EXPECT_EQ(StreamAccess::ReadsAhead(byLines), text.size() > BlockSize && ThreadsToSpare()) << blocks;
    EXPECT_EQ(AllLines(byLines), lines) << blocks;
    std::vector<std::string> tokensAhead;
    for (InStream& stream = OpenFile(path); !stream.AtEndAfterBlanks();)
      tokensAhead.push_back(stream.ReadToken(BlankSet, BlankSet));
    EXPECT_EQ(tokensAhead, tokens) << blocks;
    std::string bytes;
    for (InStream& stream = OpenFile(path); !stream.AtEnd(); stream.Advance())
      bytes += static_cast<char>(stream.Current());
    EXPECT_EQ(bytes, text) << blocks;
  }
}

// ReadBack waits for the read under way (on Windows a positioned read
// moves the file pointer for a while); Reopen and Close drop it, and the
// stream reads on from the right place afterwards.
TEST_F(ReadAheadTest, ReadBackReopenAndCloseInTheMiddle) {
  const std::string text = ManyBlocks(4);
  const std::string path = dir_.Write("data", text);
  ReadAheadFrom = Never;
  const std::vector<std::string> lines = AllLines(OpenFile(path));
  ReadAheadFrom = 0;
  InStream& stream = OpenFile(path);
  std::vector<std::string> read;
  for (std::size_t k = 0; !stream.AtEnd(); ++k) {
    read.push_back(stream.ReadLine());
    if (k % 3 == 0) {
      std::string back;
      const std::uint64_t offset = (k * 7919) % text.size();
      const std::size_t length = std::min<std::size_t>(BlockSize + 5, text.size() - offset);
      ASSERT_TRUE(ReadBack(stream, offset, length, back));
      ASSERT_EQ(back, text.substr(offset, length)) << k;
    }
  }
  EXPECT_EQ(read, lines);
  for (std::size_t stop : {std::size_t{1}, lines.size() / 2, lines.size() - 1}) {
    InStream& again = OpenFile(path);
    for (std::size_t k = 0; k < stop; ++k) again.ReadLine();
    Reopen(again);
    EXPECT_EQ(AllLines(again), lines) << stop;
    // Closed in the middle: a file opened after it is read from its start.
    for (std::size_t k = 0; k < stop; ++k) again.ReadLine();
    again.Close();
    again.Open(path, RoleInput);
    EXPECT_EQ(AllLines(again), lines) << stop;
  }
}

// A file cut while it is read: the run reads what its reads returned, a
// start of the file, and ends there as at the end of the data.
TEST_F(ReadAheadTest, AFileCutWhileItIsReadEndsWhereItsReadsEnded) {
  const std::string text = ManyBlocks(6);
  const std::string path = dir_.Write("data", text);
  ReadAheadFrom = 0;
  for (std::uintmax_t keep :
       {std::uintmax_t{0}, std::uintmax_t{BlockSize}, std::uintmax_t{3 * BlockSize + 1}}) {
    dir_.Write("data", text);
    InStream& stream = OpenFile(path);
    std::filesystem::resize_file(path, keep);
    std::string bytes;
    for (; !stream.AtEnd(); stream.Advance()) bytes += static_cast<char>(stream.Current());
    EXPECT_EQ(bytes, text.substr(0, bytes.size())) << keep;
    EXPECT_GE(bytes.size(), std::min<std::size_t>(BlockSize, text.size())) << keep;
  }
}

// An input validator's fault names the same line and column either way,
// its lines counted as each block is left behind.
TEST_F(ReadAheadTest, AValidatorFaultIsPlacedTheSame) {
  std::string text;
  for (int line = 0; text.size() < 3 * BlockSize + 100; ++line) text += std::to_string(line * 7) + "\n";
  for (std::size_t at : {text.size() / 2, text.size() - 3}) {
    std::string spoilt = text;
    spoilt[at] = 'x';
    const std::string path = dir_.Write("input", spoilt);
    std::vector<std::string> outcomes;
    for (std::uint64_t from : {Never, std::uint64_t{0}}) {
      ReadAheadFrom = from;
      ResetLibrary();
      InStream& stream = OpenFile(path);
      StreamAccess::MakeValidated(stream);
      int code = RunToExit([&] {
        for (;;) {
          stream.ReadInteger(0, 1000000000);
          stream.ExpectLineEnd();
        }
      });
      outcomes.push_back(std::to_string(code) + " " + Recorded.standardOutput);
    }
    EXPECT_EQ(outcomes[1], outcomes[0]);
    EXPECT_NE(outcomes[0].find("Line "), std::string::npos) << outcomes[0];
  }
}

}  // namespace
}  // namespace judgekit::testing
