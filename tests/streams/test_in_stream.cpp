#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <span>

#include "platform/platform.h"
#include "stream_fixture.h"
#include "streams/stream_internals.h"

namespace judgekit::testing {
namespace {

using Lines = std::vector<std::string>;

// Shifts that put a line end on, just before and just after a block boundary.
std::vector<std::size_t> BoundaryShifts() {
  std::vector<std::size_t> shifts = {0, 1, 2};
  for (std::size_t back : {2u, 1u, 0u})
    if (BlockSize > back + 2) shifts.push_back(BlockSize - back);
  shifts.push_back(BlockSize + 1);
  return shifts;
}

TEST_F(StreamTest, LineEndsAsReadLineSeesThem) {
  struct Row {
    std::string text;
    Lines lines;
  };
  const Row rows[] = {
      {"a\nb", {"a", "b"}},       {"a\rb", {"a", "b"}},         {"a\r\nb", {"a", "b"}},
      {"a\n\rb", {"a", "", "b"}}, {"a\r\r\nb", {"a", "", "b"}}, {"a", {"a"}},
      {"a\r\n", {"a"}},           {"\n\n", {"", ""}},           {"a\r", {"a"}},
      {" a \t\n", {" a \t"}},
  };
  for (const Row& row : rows) {
    for (std::size_t shift : BoundaryShifts()) {
      std::string pad(shift, 'x');
      InStream& stream = OpenOver(pad + row.text);
      Lines expected = row.lines;
      expected[0] = pad + expected[0];
      EXPECT_EQ(AllLines(stream), expected)
          << "text " << ::testing::PrintToString(row.text) << " shifted by " << shift;
      EXPECT_EQ(stream.ReadLine(), "");
      EXPECT_TRUE(stream.AtEnd());
    }
  }
}

TEST_F(StreamTest, EmptyFileIsAtEndAtOnce) {
  InStream& stream = OpenOver("");
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_TRUE(stream.AtEndAfterBlanks());
  EXPECT_EQ(stream.ReadLine(), "");
  EXPECT_EQ(stream.ReadLine(), "");
  stream.SkipLine();
  EXPECT_EQ(stream.Take(), EndMarker);
  EXPECT_TRUE(stream.AtEnd());
}

TEST_F(StreamTest, BlanksOnlyAreAtEndAfterBlanks) {
  InStream& stream = OpenOver(" \t\r\n \n\t");
  EXPECT_FALSE(stream.AtEnd());
  EXPECT_TRUE(stream.AtEndAfterBlanks());
  EXPECT_TRUE(stream.AtEnd());
}

TEST_F(StreamTest, AtEndAfterBlanksStopsAtTextAndKeepsBlanksConsumed) {
  InStream& stream = OpenOver(std::string(BlockSize + 3, ' ') + "\n\tx y");
  EXPECT_FALSE(stream.AtEndAfterBlanks());
  EXPECT_EQ(stream.Current(), 'x');
  EXPECT_EQ(stream.ReadLine(), "x y");
}

std::string Pattern(std::size_t length) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i) {
    unsigned char byte = static_cast<unsigned char>(i * 7 + i / 251);
    bytes[i] = static_cast<char>(byte == EndMarker ? 27 : byte);
  }
  return bytes;
}

TEST_F(StreamTest, WholeBlocksAreDeliveredThenEndMarker) {
  for (std::size_t blocks : {1u, 2u}) {
    std::string bytes = Pattern(blocks * BlockSize);
    InStream& stream = OpenOver(bytes);
    std::string got;
    got.reserve(bytes.size());
    while (!stream.AtEnd()) got += static_cast<char>(stream.Take());
    EXPECT_EQ(got.size(), bytes.size());
    EXPECT_TRUE(got == bytes) << blocks << " blocks";
    EXPECT_EQ(stream.Take(), EndMarker);
    EXPECT_EQ(StreamAccess::Delivered(stream), bytes.size());
  }
}

TEST_F(StreamTest, Byte26EndsTheDataWhereverItStands) {
  // 26 in the first block, at the last byte of a block, and at the start of a later block.
  for (std::size_t before : {std::size_t{0}, std::size_t{3}, std::size_t{BlockSize - 1},
                             std::size_t{BlockSize}, std::size_t{2 * BlockSize}}) {
    std::string data = Pattern(before);
    InStream& stream = OpenOver(data + "\x1a" + "after\n" + Pattern(3 * BlockSize));
    std::string got;
    while (!stream.AtEnd()) got += static_cast<char>(stream.Take());
    EXPECT_TRUE(got == data) << "26 after " << before << " bytes";
    EXPECT_EQ(stream.Take(), EndMarker);
    EXPECT_EQ(stream.Current(), EndMarker);
    EXPECT_TRUE(stream.AtEndAfterBlanks());
    EXPECT_EQ(stream.ReadLine(), "");
    // No block after the one holding the 26 is loaded.
    EXPECT_LE(StreamAccess::Delivered(stream), (before / BlockSize + 1) * BlockSize);
  }
}

TEST_F(StreamTest, AvailableIsTheRestOfTheCurrentBlock) {
  struct Row {
    std::string bytes;
    std::size_t dataEnd;  // where the first byte 26 stands, or the size
  };
  const std::string beforeStop = Pattern(BlockSize + 2);
  const Row rows[] = {
      {"", 0},
      {Pattern(BlockSize), BlockSize},
      {Pattern(2 * BlockSize + 3), 2 * BlockSize + 3},
      // A byte 26 of the file stays in the span, with the block after it.
      {beforeStop + "\x1a" + "cd" + Pattern(BlockSize), beforeStop.size()},
  };
  for (const Row& row : rows) {
    InStream& stream = OpenOver(row.bytes);
    auto blockEnd = [&](std::size_t at) {
      return std::min((at / BlockSize + 1) * BlockSize, row.bytes.size());
    };
    auto holds = [&](std::span<const unsigned char> rest, std::size_t at) {
      return std::string(rest.begin(), rest.end()) == row.bytes.substr(at, blockEnd(at) - at);
    };
    for (std::size_t at = 0; at < row.dataEnd; ++at) {
      std::span<const unsigned char> rest = stream.Available();
      ASSERT_EQ(rest.size(), blockEnd(at) - at) << "at " << at << " of " << row.bytes.size();
      ASSERT_EQ(rest.front(), static_cast<unsigned char>(row.bytes[at])) << "at " << at;
      ASSERT_EQ(rest.back(), static_cast<unsigned char>(row.bytes[blockEnd(at) - 1])) << "at " << at;
      // The whole span once per block: comparing it at every byte would be quadratic.
      if (at % BlockSize == 0) {
        ASSERT_TRUE(holds(rest, at)) << "block at " << at;
      }
      stream.Advance();
    }
    ASSERT_TRUE(stream.AtEnd());
    // At the end, however often it is asked and the stream advanced.
    for (int again = 0; again < 2; ++again) {
      std::span<const unsigned char> rest = stream.Available();
      if (row.dataEnd < row.bytes.size()) {
        EXPECT_TRUE(holds(rest, row.dataEnd)) << "at the byte 26";
      } else {
        ASSERT_EQ(rest.size(), 1u) << row.bytes.size() << " bytes";
        EXPECT_EQ(rest.front(), EndMarker);
      }
      EXPECT_EQ(rest.front(), stream.Current());
      stream.Advance();
    }
  }
}

// A run's start-up touches each stream's record; a small file's bytes, up to
// 1 KiB of them, land in the same page, which saves a page fault a stream.
TEST_F(StreamTest, ASmallFileLandsInTheRecordsFirstPage) {
  InStream& stream = OpenOver("42\n");
  const auto page = [](std::uintptr_t at) { return at / 4096; };
  const auto first = reinterpret_cast<std::uintptr_t>(stream.Available().data());
  EXPECT_EQ(page(first), page(reinterpret_cast<std::uintptr_t>(&stream)));
  EXPECT_EQ(page(first + 1023), page(first)) << "the page holds less than 1 KiB of the file";
}

TEST_F(StreamTest, LineLongerThanABlockComesBackWhole) {
  std::string longLine = Pattern(3 * BlockSize + 17);
  for (char& byte : longLine)
    if (byte == '\n' || byte == '\r') byte = 'x';
  InStream& stream = OpenOver(longLine + "\r\nnext");
  EXPECT_TRUE(stream.ReadLine() == longLine);
  EXPECT_EQ(stream.ReadLine(), "next");
  EXPECT_TRUE(stream.AtEnd());
}

TEST_F(StreamTest, ZeroByteIsAnOrdinaryByte) {
  InStream& stream = OpenOver(std::string("a\0b\nc", 5));
  EXPECT_EQ(stream.ReadLine(), std::string("a\0b", 3));
  EXPECT_EQ(stream.ReadLine(), "c");
}

TEST_F(StreamTest, ReadTokenLeavesItsStopByteCurrent) {
  const CharSet space = MakeCharSet({' '});
  InStream& stream = OpenOver("alpha beta  gamma");
  EXPECT_EQ(stream.ReadToken(space, space), "alpha");
  EXPECT_EQ(stream.Current(), ' ');
  EXPECT_EQ(stream.ReadToken(space, space), "beta");
  EXPECT_EQ(stream.ReadToken(space, space), "gamma");
  EXPECT_TRUE(stream.AtEnd());
  // With EndMarker in the stop set, the end gives an empty token and no fault.
  EXPECT_EQ(stream.ReadToken(space, MakeCharSet({' ', EndMarker})), "");
}

TEST_F(StreamTest, ReadTokenAtTheEndFaultsByRole) {
  const CharSet space = MakeCharSet({' '});
  struct Row {
    StreamRole role;
    int exitCode;
    std::string start;
    bool named;
  };
  for (const Row& row : {Row{RoleOutput, 2, "wrong output format ", false}, Row{RoleAnswer, 3, "FAIL ", true},
                         Row{RoleInput, 3, "FAIL ", true}}) {
    ResetLibrary();
    InStream& stream = OpenOver("   ", row.role);
    int code = RunToExit([&] { stream.ReadToken(space, space); });
    std::string comment = "Unexpected end of file";
    if (row.named) comment += " (" + StreamAccess::Name(stream) + ")";
    EXPECT_EQ(code, row.exitCode);
    EXPECT_EQ(Recorded.standardOutput, row.start + comment + "\r\n");
  }
}

TEST_F(StreamTest, UnopenableFilesByRole) {
  std::string missing = dir_.File("no-such-file");
  std::string directory = dir_.path();
  for (const std::string& path : {missing, directory}) {
    // Output and answer: the run ends; the answer's FAIL names the file.
    ResetLibrary();
    EXPECT_EQ(RunToExit([&] { OpenFile(path, RoleOutput); }), 2);
    EXPECT_EQ(Recorded.standardOutput, "wrong output format File not found: \"" + path + "\"\r\n");
    ResetLibrary();
    EXPECT_EQ(RunToExit([&] { OpenFile(path, RoleAnswer); }), 3);
    EXPECT_EQ(Recorded.standardOutput, "FAIL File not found: \"" + path + "\" (" + path + ")\r\n");
    // Input: reads as empty, silently.
    ResetLibrary();
    InStream& stream = OpenFile(path, RoleInput);
    EXPECT_TRUE(StreamAccess::Opened(stream));
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(stream.ReadLine(), "");
    EXPECT_TRUE(Recorded.events.empty());
  }
}

// A read that fails after the first block is a FAIL naming the file, for the
// output as for the others: the data is cut at an unknown place, and no
// verdict on it could stand. A write-only handle put in place of the file's
// makes every further read fail.
TEST_F(StreamTest, ReadErrorAfterTheFirstBlockIsAFail) {
  for (StreamRole role : {RoleInput, RoleOutput, RoleAnswer}) {
    ResetLibrary();
    InStream& stream = OpenOver(std::string(BlockSize + 10, 'a'), role);
    std::intptr_t unreadable;
    ASSERT_TRUE(platform::OpenReportFile(dir_.File("unreadable"), unreadable));
    platform::CloseInputFile(StreamAccess::File(stream));
    StreamAccess::File(stream) = unreadable;
    EXPECT_EQ(RunToExit([&] { stream.ReadLine(); }), 3) << "role " << int{role};
    EXPECT_EQ(Recorded.standardOutput, "FAIL Can not read file \"" + dir_.File("data") + "\"\r\n");
    EXPECT_EQ(Recorded.events.front(), Beeped());
  }
}

TEST_F(StreamTest, ReadOnlyFileIsRead) {
  std::string path = dir_.Write("answer", "42\n");
  // On Windows this sets the read-only attribute.
  std::filesystem::permissions(path,
                               std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  InStream& stream = OpenFile(path, RoleAnswer);
  EXPECT_EQ(stream.ReadLine(), "42");
}

TEST_F(StreamTest, ReadBackLeavesTheCursorWhereItIs) {
  InStream& stream = OpenOver("0123456789\nabc");
  EXPECT_EQ(stream.ReadLine(), "0123456789");
  std::string bytes = "<";
  ASSERT_TRUE(ReadBack(stream, 2, 5, bytes));
  EXPECT_EQ(bytes, "<23456");
  EXPECT_EQ(stream.ReadLine(), "abc");
}

TEST_F(StreamTest, ReopenStartsOverAndCloseIsIdempotent) {
  InStream& stream = OpenOver("first\nsecond\n");
  EXPECT_EQ(stream.ReadLine(), "first");
  Reopen(stream);
  EXPECT_EQ(stream.ReadLine(), "first");
  stream.Close();
  EXPECT_FALSE(StreamAccess::Opened(stream));
  stream.Close();
  EXPECT_FALSE(StreamAccess::Opened(stream));
}

// SkipWhile scans sets of up to four bytes, and sets of all bytes but up to
// four, by vector: runs of every length at every alignment, and runs that
// cross the real block boundary, against a byte-by-byte count.
TEST_F(StreamTest, SkipWhileCountsRunsOfEveryKindOfSet) {
  const CharSet sets[] = {
      BlankSet,
      MakeCharSet({' '}),
      {{~LineEndSet.words[0], ~LineEndSet.words[1], ~LineEndSet.words[2], ~LineEndSet.words[3]}},
      MakeCharSet({' ', '\t', '\n', '\r', 'a'}),  // five: byte by byte
      {{~std::uint64_t{1 << 26}, ~std::uint64_t{0}, ~std::uint64_t{0}, ~std::uint64_t{0}}},
  };
  const char alphabet[] = {' ', '\t', '\n', '\r', 'a', 'b', '\x1a', 0};
  std::mt19937 random(11);
  for (int round = 0; round < 400; ++round) {
    const CharSet& set = sets[round % 5];
    std::size_t length = round < 10 ? BlockSize + 70 : random() % 150;
    std::string data(length, ' ');
    char fill = alphabet[random() % 8];
    for (char& byte : data) byte = random() % 6 == 0 ? alphabet[random() % 8] : fill;
    std::size_t skip = data.empty() ? 0 : random() % data.size();
    InStream& stream = OpenOver(data);
    for (std::size_t k = 0; k < skip && !stream.AtEnd(); ++k) stream.Advance();
    std::size_t at = std::min(skip, data.find('\x1a'));
    std::size_t end = at;
    while (end < data.size() && data[end] != '\x1a' && set.Contains(static_cast<unsigned char>(data[end])))
      ++end;
    ASSERT_EQ(stream.SkipWhile(set), end - at) << "round " << round;
    unsigned char next = end < data.size() ? static_cast<unsigned char>(data[end]) : EndMarker;
    ASSERT_EQ(stream.Current(), next) << "round " << round;
  }
}

// Long runs take a wider loop where the processor has one: a run's one stop
// at every place around that loop's steps and the block's end, and runs that
// go on to the end of the data, on both loops, for a set and for a set's
// complement.
TEST_F(StreamTest, SkipWhileStopsLongRunsAtTheirFirstStopOnEveryLoop) {
  struct Kind {
    CharSet set;
    std::string run;  // repeated to make the run
    char stop;
  };
  const Kind kinds[] = {
      {BlankSet, " \t \n  \r", 'x'},
      {{{~LineEndSet.words[0], ~LineEndSet.words[1], ~LineEndSet.words[2], ~LineEndSet.words[3]}}, "ab 9", '\n'},
  };
  const std::size_t stops[] = {0,   63,  64,   65,  191, 192, 255, 256,  257, 258,  319, 320,
                               383, 384, 385,  447, 448, 449, 999, 4095, 4096, BlockSize - 1, BlockSize,
                               BlockSize + 200};
  for (bool wide : {false, true}) {
    WideRunsAllowed = wide;
    for (const Kind& kind : kinds) {
      for (std::size_t lead : {0, 1, 7}) {
        for (std::size_t stop : stops) {
          for (bool stopped : {true, false}) {
            std::string data(lead, 'q');
            while (data.size() < lead + stop) data += kind.run;
            data.resize(lead + stop);
            if (stopped) data += kind.stop;
            data += std::string(70, kind.run[0]);
            if (!stopped) data.resize(lead + stop);
            InStream& stream = OpenOver(data);
            for (std::size_t k = 0; k < lead; ++k) stream.Advance();
            ASSERT_EQ(stream.SkipWhile(kind.set), stop)
                << "wide " << wide << " lead " << lead << " stop " << stop << " stopped " << stopped;
            ASSERT_EQ(stream.Current(), stopped ? static_cast<unsigned char>(kind.stop) : EndMarker);
          }
        }
      }
    }
  }
  WideRunsAllowed = true;
}

}  // namespace
}  // namespace judgekit::testing
