// ReadIntegerRows: a table of integers read as the loop of one-at-a-time
// readers reads it, with the same values, the same end and the same message
// whatever is wrong and wherever it stands, on an input validator's stream
// and on a checker's strict one.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "conventions/convention.h"
#include "judgekit/in_stream.h"
#include "judgekit/verdicts.h"
#include "recording_platform.h"
#include "run/run_state.h"
#include "streams/integers_ahead.h"
#include "streams/stream_internals.h"
#include "temp_dir.h"

namespace judgekit::testing {
namespace {

struct Ended {
  int exitCode;
  std::string standardOutput, standardError;
  std::vector<std::int64_t> values;
};

struct Table {
  std::uint64_t rows, columns;
  std::int64_t minimum, maximum;
  bool keepValues;
};

// The loop the table reader stands for.
void ReadOneByOne(InStream& in, const Table& table, std::vector<std::int64_t>& values) {
  for (std::uint64_t row = 0; row < table.rows; ++row) {
    for (std::uint64_t column = 0; column < table.columns; ++column) {
      if (column > 0) in.ExpectSpace();
      std::int64_t value = in.ReadInteger(table.minimum, table.maximum);
      if (table.keepValues) values.push_back(value);
    }
    in.ExpectLineEnd();
  }
}

class IntegerRowsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLibrary(); }
  void TearDown() override {
    ParsingAheadAllowed = true;
    ResetLibrary();
    ThisRun().convention = &ClassicConvention;
  }

  // Reads the table from the bytes after a first line "7", then the end:
  // as an input validator's input (validated) or as a checker's strict
  // output, by the table reader or by the loop.
  Ended Read(const std::string& bytes, const Table& table, bool validated, bool byTable) {
    ResetLibrary();
    ParsingAheadAllowed = byTable;
    std::vector<std::int64_t> values;
    InStream* in;
    if (validated) {
      ThisRun().convention = &ValidatorCommonConvention;
      InputStream.Open(dir_.Write("input", "7\n" + bytes), RoleInput);
      StreamAccess::MakeValidated(InputStream);
      in = &InputStream;
    } else {
      ThisRun().convention = &ClassicConvention;
      OutputStream.Open(dir_.Write("output", "7\n" + bytes), RoleOutput);
      OutputStream.strict = true;
      in = &OutputStream;
    }
    int code = RunToExit([&] {
      in->ReadInteger(7, 7);
      in->ExpectLineEnd();
      if (byTable) {
        if (table.keepValues) values.assign(table.rows * table.columns, 0);
        in->ReadIntegerRows(table.rows, table.columns, table.minimum, table.maximum,
                            table.keepValues ? values.data() : nullptr);
      } else {
        ReadOneByOne(*in, table, values);
      }
      in->ExpectEnd();
      Finish(VerdictOk, "");
    });
    ParsingAheadAllowed = true;
    return {code, Recorded.standardOutput, Recorded.standardError,
            code == 0 ? values : std::vector<std::int64_t>{}};
  }

  // The table reader must end as the loop does, with the same values.
  void ExpectAsTheLoop(const std::string& bytes, const Table& table, bool validated,
                       const std::string& what) {
    Ended byTable = Read(bytes, table, validated, true);
    Ended byLoop = Read(bytes, table, validated, false);
    EXPECT_EQ(byTable.exitCode, byLoop.exitCode) << what;
    EXPECT_EQ(byTable.standardOutput, byLoop.standardOutput) << what;
    EXPECT_EQ(byTable.standardError, byLoop.standardError) << what;
    EXPECT_EQ(byTable.values, byLoop.values) << what;
  }

  TempDir dir_;
};

// Rows of integers drawn from the range, each rows' integers a space apart.
std::string MakeTable(std::mt19937_64& random, const Table& table) {
  std::string text;
  for (std::uint64_t row = 0; row < table.rows; ++row) {
    for (std::uint64_t column = 0; column < table.columns; ++column) {
      if (column > 0) text += ' ';
      // Mostly near the range's ends, where the length decides less.
      std::uint64_t span =
          static_cast<std::uint64_t>(table.maximum) - static_cast<std::uint64_t>(table.minimum);
      std::uint64_t offset = random() % 4 == 0 ? random() % 1000 : random();
      offset = span == ~std::uint64_t{0} ? offset : offset % (span + 1);
      std::int64_t value =
          random() % 2 ? static_cast<std::int64_t>(static_cast<std::uint64_t>(table.minimum) + offset)
                       : static_cast<std::int64_t>(static_cast<std::uint64_t>(table.maximum) - offset);
      text += std::to_string(value);
    }
    text += '\n';
  }
  return text;
}

TEST_F(IntegerRowsTest, ValidTablesGiveTheirValues) {
  struct Row {
    std::string name, input;
    Table table;
    std::vector<std::int64_t> values;
  };
  const Row rows[] = {
      {"pairs", "1 2\n-3 40\n", {2, 2, -100, 100, true}, {1, 2, -3, 40}},
      {"one line", "0 5 -7 9\n", {1, 4, -9, 9, true}, {0, 5, -7, 9}},
      {"one a line", "5\n6\n", {2, 1, 5, 6, true}, {5, 6}},
      {"no rows", "", {0, 3, 0, 0, true}, {}},
      {"rows of nothing are empty lines", "\n\n", {2, 0, 0, 0, true}, {}},
      {"the extremes",
       "-9223372036854775808 9223372036854775807\n",
       {1, 2, INT64_MIN, INT64_MAX, true},
       {INT64_MIN, INT64_MAX}},
  };
  for (const Row& row : rows) {
    Ended ended = Read(row.input, row.table, true, true);
    EXPECT_EQ(ended.exitCode, 0) << row.name << ": " << ended.standardError;
    EXPECT_EQ(ended.values, row.values) << row.name;
  }
}

TEST_F(IntegerRowsTest, FaultsAreTheLoopsWithTheirPlace) {
  struct Row {
    std::string name, input;
    Table table;
    std::string message;
  };
  const Row rows[] = {
      {"out of range",
       "1 2\n3 50\n",
       {2, 2, 1, 9, false},
       "Line 3, column 3: Expected an integer from 1 to 9, found 50"},
      {"a row too short",
       "1 2\n3\n",
       {2, 2, 1, 9, false},
       "Line 3, column 2: Expected a space, found end of line"},
      {"a row too long",
       "1 2 3\n",
       {1, 2, 1, 9, false},
       "Line 2, column 4: Expected end of line (LF), found a space"},
      {"CR LF", "1 2\r\n", {1, 2, 1, 9, false}, "Line 2, column 4: Expected end of line (LF), found a CR"},
      {"a row missing",
       "1 2\n",
       {2, 2, 1, 9, false},
       "Line 3, column 1: Expected a 64-bit integer, found end of file"},
      {"a leading zero",
       "1 02\n",
       {1, 2, 0, 9, false},
       "Line 2, column 3: Expected a 64-bit integer, found \"02\""},
  };
  for (const Row& row : rows) {
    Ended ended = Read(row.input, row.table, true, true);
    EXPECT_EQ(ended.exitCode, 1) << row.name;
    EXPECT_EQ(ended.standardError, "invalid " + row.message + "\n") << row.name;
  }
}

// Long tables, so that they fill many windows of 64 bytes and, with the
// small blocks of the tests' second build, many blocks; each spoilt in one
// way at one place, tried at every place of its first stretch and at
// random places after it.
TEST_F(IntegerRowsTest, SpoiltTablesEndAsTheLoopEnds) {
  std::mt19937_64 random(2027);
  const Table tables[] = {
      {60, 2, -1000000000, 1000000000, false},
      {60, 2, -1000000000, 1000000000, true},
      {200, 1, 1, 200000, false},
      {30, 7, 0, 99, false},
      {4, 70, -5, 1000000000, true},
      {3, 100, INT64_MIN, INT64_MAX, false},
      {40, 3, 2, 20, true},
      {25, 5, -9999999999999999, 9999999999999999, false},
  };
  // What a place is spoilt with: a byte put in place of the one there, or
  // before it.
  struct Spoil {
    std::string bytes;
    bool replaces;
  };
  const Spoil spoils[] = {{" ", true},    {"\n", true}, {"\r", false},
                          {"x", true},    {"-", false}, {"0", false},
                          {"\x1a", true}, {"", true},   {"99999999999999999", false},
                          {"-0", false},  {"\t", true}};
  for (const Table& table : tables) {
    std::string clean = MakeTable(random, table);
    std::string what = std::to_string(table.rows) + "x" + std::to_string(table.columns) + " in " +
                       std::to_string(table.minimum) + ".." + std::to_string(table.maximum);
    ExpectAsTheLoop(clean, table, true, what + ", clean");
    ExpectAsTheLoop(clean, table, false, what + ", clean, strict output");
    for (const Spoil& spoil : spoils) {
      for (int trial = 0; trial < 60; ++trial) {
        std::size_t at = trial < 40 ? static_cast<std::size_t>(trial) * 5 % 200 : random() % clean.size();
        if (at >= clean.size()) continue;
        std::string text = clean;
        text.replace(at, spoil.replaces ? 1 : 0, spoil.bytes);
        std::string where = what + ", " + ::testing::PrintToString(spoil.bytes) + " at " + std::to_string(at);
        ExpectAsTheLoop(text, table, true, where);
        if (trial % 4 == 0) ExpectAsTheLoop(text, table, false, where + ", strict output");
      }
    }
  }
}

// A table followed by more lines of its shape: the table reader takes its
// count of integers and no more, wherever that count ends in a window.
TEST_F(IntegerRowsTest, ATableEndsAtItsCountWhateverFollows) {
  std::mt19937_64 random(11);
  const Table tables[] = {
      {70, 2, -1000000000, 1000000000, false},
      {150, 1, 0, 1, false},
      {90, 3, 1, 99999, false},
      {70, 2, -1000000000, 1000000000, true},
  };
  for (const Table& table : tables) {
    Table longer = table;
    longer.rows += 40;
    const std::string text = MakeTable(random, longer);
    for (std::uint64_t rows = table.rows; rows < longer.rows; ++rows) {
      Table counted = table;
      counted.rows = rows;
      ExpectAsTheLoop(text, counted, true, std::to_string(rows) + " of " + std::to_string(longer.rows) + " rows");
    }
  }
}

// Tables of a few blocks, spoilt past the first: the place named counts the
// lines of every block passed, those the table reader passed by windows
// among them.
TEST_F(IntegerRowsTest, APlacePastTheFirstBlocksCountsTheirLines) {
  std::mt19937_64 random(13);
  const Table tables[] = {
      {130000, 2, -1000000000, 1000000000, false},
      {130000, 2, -1000000000, 1000000000, true},
      {1200000, 1, 0, 1, false},
      // Rows of several integers, so that a block's pass starts within a row.
      {300000, 3, 0, 99, false},
      {150000, 7, -9, 9, false},
  };
  for (const Table& table : tables) {
    const std::string clean = MakeTable(random, table);
    ASSERT_GT(clean.size(), 2 * detail::StreamBlockBytes);
    ExpectAsTheLoop(clean, table, true, "clean");
    constexpr std::size_t Block = detail::StreamBlockBytes;
    for (std::size_t at : {Block + 5, 2 * Block + 5, clean.size() / 2, clean.size() - 3}) {
      std::string text = clean;
      text[at] = 'x';
      ExpectAsTheLoop(text, table, true, "x at " + std::to_string(at));
    }
  }
}

// A fault at every place about a window's boundary: a token's leading
// zero or a lone '-' at the end of one window and what shows the fault at
// the start of the next, each line of ones in turn, after a first line of
// one byte or two.
TEST_F(IntegerRowsTest, AFaultAcrossAWindowBoundaryIsFoundAtEveryPlace) {
  const Table tables[] = {
      {72, 1, 0, 1000000000, false},
      {72, 1, -1000000000, 1000000000, false},
  };
  for (const Table& table : tables) {
    for (const std::string lead : {"1\n", "12\n"}) {
      for (int index = 0; index < 70; ++index) {
        for (const std::string spoilt : {"01", "-", "-0", "1-", "00"}) {
          std::string text = lead;
          for (int i = 0; i < 70; ++i) text += i == index ? spoilt + "\n" : "1\n";
          text += "1\n";
          ExpectAsTheLoop(text, table, true,
                          spoilt + " after " + std::to_string(index) + " ones in " + std::to_string(table.minimum));
        }
      }
    }
  }
}

// Where most windows need the whole check, its loop runs alone for a
// stretch of 64 KiB from the 16th window, and the quick check takes over
// after it: a token across that place, and a stretch that would run past a
// short last block.
TEST_F(IntegerRowsTest, WholeCheckStretchesEndWhereTheyShould) {
  // Ten digits, where the range's largest has ten, each needing its value,
  // up to a "-5", then digits the quick check passes.
  const Table tenDigits = {6300, 1, 1, 1000000000, false};
  for (std::size_t firstLength = 1; firstLength <= 10; ++firstLength) {
    for (std::uint64_t index = 6039; index <= 6051; ++index) {
      std::string text = std::string("1000000000").substr(0, firstLength) + "\n";
      for (std::uint64_t row = 1; row < tenDigits.rows; ++row)
        text += row < index ? "1000000000\n" : row == index ? "-5\n" : "5\n";
      ExpectAsTheLoop(text, tenDigits, true,
                      "-5 at row " + std::to_string(index) + " after " + std::to_string(firstLength) + " digits");
    }
  }
  // A second block of 70000 bytes: the stale bytes of the first past it
  // continue the rows.
  const std::size_t rows = (detail::StreamBlockBytes + 70000) / 16;
  std::string text;
  for (std::size_t row = 0; row < rows; ++row) text += "1000000000 1000\n";
  ExpectAsTheLoop(text, {rows, 2, 1, 1000000000, false}, true, "a short last block");
  ExpectAsTheLoop(text, {rows + 1, 2, 1, 1000000000, false}, true, "a short last block, a row missing");
}

// A value just past either end of the range, or one the range leaves out
// however short, as each integer in turn, so that it meets every place of a
// window and the windows' boundaries.
TEST_F(IntegerRowsTest, AValueOutOfRangeIsFoundAnywhere) {
  struct Row {
    Table table;
    std::vector<std::string> outside;
  };
  const Row rows[] = {
      {{40, 2, -1000000000, 1000000000, false}, {"1000000001", "-1000000001", "9999999999"}},
      {{60, 1, 1, 200000, false}, {"0", "-1", "200001", "999999"}},
      {{30, 3, 0, 99, true}, {"-1", "100", "-99"}},
      // Ranges whose ends fall just inside or outside a length of digits.
      {{120, 1, -99999999, 999999999, false}, {"-999999999", "-100000000", "1000000000"}},
      {{120, 1, 2, 9, false}, {"1", "0", "10"}},
      // Fifteen digits in range whatever they are: the quick check's
      // longest runs of digits.
      {{40, 2, -999999999999999, 999999999999999, false},
       {"1000000000000000", "-1000000000000000", "9999999999999999"}},
  };
  std::mt19937_64 random(7);
  for (const Row& row : rows) {
    std::string clean = MakeTable(random, row.table);
    for (std::uint64_t index = 0; index < row.table.rows * row.table.columns; ++index) {
      // The index-th integer's bounds in the text.
      std::size_t start = 0;
      for (std::uint64_t i = 0; i < index; ++i) start = clean.find_first_of(" \n", start) + 1;
      std::size_t end = clean.find_first_of(" \n", start);
      for (const std::string& outside : row.outside) {
        std::string text = clean;
        text.replace(start, end - start, outside);
        ExpectAsTheLoop(text, row.table, true, outside + " as integer " + std::to_string(index));
      }
    }
  }
  // Short tokens, so that the one out of range stands at every byte of a
  // window, the last before a boundary among them.
  const Table ones = {72, 1, 1, 200000, false};
  for (const std::string lead : {"1\n", "12\n"}) {
    for (int index = 0; index < 70; ++index) {
      for (const std::string outside : {"0", "-1", "200001"}) {
        std::string text = lead;
        for (int i = 0; i < 70; ++i) text += i == index ? outside + "\n" : "1\n";
        text += "1\n";
        ExpectAsTheLoop(text, ones, true, outside + " after " + std::to_string(index) + " ones");
      }
    }
  }
}

}  // namespace
}  // namespace judgekit::testing
