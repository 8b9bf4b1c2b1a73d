// An input validator's stream: strict, LF-only line ends, a last line end
// required, no byte 26 taken for the end, and every reader's fault placed
// at the line and column of its first offending byte, across blocks too.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "conventions/convention.h"
#include "judgekit/in_stream.h"
#include "judgekit/verdicts.h"
#include "recording_platform.h"
#include "run/run_state.h"
#include "streams/stream_internals.h"
#include "temp_dir.h"

namespace judgekit::testing {
namespace {

// Each test starts and ends with a reset library. TearDown also puts ClassicConvention back,
// because the tests install a validator convention in the shared run state and a later test would
// otherwise inherit it.
class ValidatedStreamTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLibrary(); }
  void TearDown() override {
    ResetLibrary();
    ThisRun().convention = &ClassicConvention;
  }

  // Runs body on InputStream over the bytes as a validator's input, in the
  // common validator convention; a body that returns is taken as valid.
  int Validate(const std::string& bytes, const std::function<void(InStream&)>& body) {
    // Reset here as well as in SetUp, since one test may call Validate once per row. The
    // convention is chosen before the stream opens, and the stream is open before it is made
    // validated. The exit code returned is 0 for valid input, 1 for invalid and 3 when the
    // validator itself fails.
    ResetLibrary();
    ThisRun().convention = &ValidatorCommonConvention;
    InputStream.Open(dir_.Write("input", bytes), RoleInput);
    StreamAccess::MakeValidated(InputStream);
    return RunToExit([&] {
      body(InputStream);
      Finish(VerdictOk, "");
    });
  }

  TempDir dir_;
};

using Body = std::function<void(InStream&)>;

// Reads count integers and the separator after each, so the next read starts on a fresh token. The
// byte after the integer picks the separator: a space is taken as one, and anything else goes to
// ExpectLineEnd, which is why a CR, a byte 26 or the end of file is reported as a missing LF.
void Integers(InStream& in, int count) {
  for (int i = 0; i < count; ++i) {
    // Bounds wide enough that the 12-digit tokens below pass; range faults come from the rows' own
    // ReadInteger calls.
    in.ReadInteger(-1000000000000000000, 1000000000000000000);
    if (in.Current() == ' ') in.ExpectSpace();
    else in.ExpectLineEnd();
  }
}

TEST_F(ValidatedStreamTest, EveryReadersFaultNamesItsPlace) {
  const std::string thousandLines = [] {
    std::string lines;
    for (int i = 0; i < 1000; ++i) lines += "7\n";
    return lines;
  }();
  // The message leaves out the "invalid " prefix and the closing newline, which the loop below
  // adds.
  struct Row {
    std::string name, input;
    Body body;
    std::string message;
  };
  // Lines and columns count from 1, and a bad token is placed at its start, not at the byte that
  // spoils it: "123456789012x" follows eleven digits and a space, so it is reported at column 13.
  // An overlong word or line is quoted up to its limit, then "...".
  const Row rows[] = {
      {"not an integer", "1 2\n3 x\n", [](InStream& in) { Integers(in, 4); },
       "Line 2, column 3: Expected a 64-bit integer, found \"x\""},
      {"an integer out of range", "1 2\n3 50\n", [](InStream& in) { Integers(in, 3), in.ReadInteger(1, 9); },
       "Line 2, column 3: Expected an integer from 1 to 9, found 50"},
      {"a negative one out of range", "-123\n", [](InStream& in) { in.ReadInteger(0, 9); },
       "Line 1, column 1: Expected an integer from 0 to 9, found -123"},
      {"a space before an integer", " 5\n", [](InStream& in) { in.ReadInteger(1, 9); },
       "Line 1, column 1: Expected a 64-bit integer, found a space"},
      {"a leading zero", "1\n007\n", [](InStream& in) { Integers(in, 2); },
       "Line 2, column 1: Expected a 64-bit integer, found \"007\""},
      {"a tab for a space", "1\t2\n", [](InStream& in) { in.ReadInteger(1, 9), in.ExpectSpace(); },
       "Line 1, column 2: Expected a space, found a tab"},
      {"two spaces", "1  2\n", [](InStream& in) { Integers(in, 2); },
       "Line 1, column 3: Expected a 64-bit integer, found a space"},
      {"a space before the line end", "1 \n", [](InStream& in) { in.ReadInteger(1, 9), in.ExpectLineEnd(); },
       "Line 1, column 2: Expected end of line (LF), found a space"},
      {"CR LF", "1\n2\r\n", [](InStream& in) { Integers(in, 2); },
       "Line 2, column 2: Expected end of line (LF), found a CR"},
      {"a CR alone", "1\r2\n", [](InStream& in) { Integers(in, 2); },
       "Line 1, column 2: Expected end of line (LF), found a CR"},
      {"no last line end", "1 2", [](InStream& in) { Integers(in, 2); },
       "Line 1, column 4: Expected end of line (LF), found end of file"},
      {"no last line end, end implied", "1 2", [](InStream& in) { in.ReadInteger(1, 2), in.ExpectSpace(), in.ReadInteger(1, 2); },
       "Line 1, column 4: Expected end of line (LF), found end of file"},
      {"an empty line after the last", "1\n\n", [](InStream& in) { Integers(in, 1); },
       "Line 2, column 1: Expected end of file, found end of line"},
      {"more after the last", "1\n2\n", [](InStream& in) { Integers(in, 1); },
       "Line 2, column 1: Expected end of file, found \"2\""},
      {"a byte 26 at the end", "1\n\x1a", [](InStream& in) { Integers(in, 1); },
       "Line 2, column 1: Expected end of file, found a byte 26"},
      {"a byte 26 in a line", "1\x1a\n", [](InStream& in) { Integers(in, 1); },
       "Line 1, column 2: Expected end of line (LF), found a byte 26"},
      {"an integer missing at the end", "1\n", [](InStream& in) { Integers(in, 2); },
       "Line 2, column 1: Expected a 64-bit integer, found end of file"},
      {"a word too long", "ab\nabcdef\n", [](InStream& in) { in.ReadWord(2), in.ExpectLineEnd(), in.ReadWord(3); },
       "Line 2, column 1: Expected a word of at most 3 bytes, found \"abc...\""},
      {"no word", "ab\n\n", [](InStream& in) { in.ReadWord(2), in.ExpectLineEnd(), in.ReadWord(3); },
       "Line 2, column 1: Expected a word, found end of line"},
      {"no real", "1.5 x\n", [](InStream& in) { in.ReadBoundedReal(9), in.ExpectSpace(), in.ReadBoundedReal(9); },
       "Line 1, column 5: Expected a real number, found \"x\""},
      {"a line too long", "ok\ntoo long\n", [](InStream& in) { in.ReadRestOfLine(5), in.ReadRestOfLine(5); },
       "Line 2, column 1: Expected a line of at most 5 bytes, found \"too l...\""},
      {"a line ending in CR LF", "ab\r\n", [](InStream& in) { in.ReadRestOfLine(5); },
       "Line 1, column 3: Expected end of line (LF), found a CR"},
      {"a fault placed by the validator", "3 1\n2 2\n",
       [](InStream& in) {
         Integers(in, 2), in.ReadInteger(1, 3), in.ExpectSpace();
         std::uint64_t at = in.Offset();
         in.ReadInteger(1, 3);
         in.FaultAt(at, VerdictWrongAnswer, "a loop");
       },
       "Line 2, column 3: a loop"},
      {"a fault at the cursor", "12 34\n", [](InStream& in) { in.ReadInteger(0, 99), in.Fault(VerdictWrongAnswer, "here"); },
       "Line 1, column 3: here"},
      // Lines counted over many blocks, and tokens that reach across one.
      {"line 1001", thousandLines + "x\n", [](InStream& in) { Integers(in, 1001); },
       "Line 1001, column 1: Expected a 64-bit integer, found \"x\""},
      {"a long token", "12345678901 123456789012x\n", [](InStream& in) { Integers(in, 2); },
       "Line 1, column 13: Expected a 64-bit integer, found \"123456789012x\""},
      {"a long value out of range", thousandLines + "1 222222222222\n",
       [](InStream& in) { Integers(in, 1001), in.ReadInteger(0, 5); },
       "Line 1001, column 3: Expected an integer from 0 to 5, found 222222222222"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Validate(row.input, row.body), 1) << row.name;
    // Compared whole, so a second message or stray text fails the row too.
    EXPECT_EQ(Recorded.standardError, "invalid " + row.message + "\n") << row.name;
    EXPECT_EQ(Recorded.standardOutput, "") << row.name;
  }
}

TEST_F(ValidatedStreamTest, ValidInputsEndValid) {
  struct Row {
    std::string name, input;
    Body body;
  };
  // The empty input shows that a last line end is required only when there are bytes before it.
  const Row rows[] = {
      {"empty", "", [](InStream&) {}},
      {"two lines", "1 2\n-3\n", [](InStream& in) { Integers(in, 3); }},
      {"a word, a real, a line", "abc 2.5e3\nany thing\n",
       [](InStream& in) {
         // "abc" and "any thing" fill their limits of 3 and 9 exactly, so the limits are
         // inclusive. ReadRestOfLine takes the LF as well, hence no ExpectLineEnd after it.
         in.ReadWord(3), in.ExpectSpace(), in.ReadBoundedReal(9), in.ExpectLineEnd();
         in.ReadRestOfLine(9);
       }},
      {"an empty line read", "\n", [](InStream& in) { in.ExpectLineEnd(); }},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Validate(row.input, row.body), 0) << row.name;
    EXPECT_EQ(Recorded.standardError, "valid\n") << row.name;
  }
}

// Line ends counted block by block, by the wide loop and the portable one:
// lines of every length up to 300 bytes fill more than two blocks, and a
// fault after them names its line.
TEST_F(ValidatedStreamTest, LinesAreCountedOverManyBlocksByEitherLoop) {
  std::string input;
  int lines = 0;
  while (input.size() < 2 * BlockSize + 1000) {
    // The line's length is lines % 300, at most 299 and so within ReadWord(300). Where it would be
    // 0, a "1" stands in, since ReadWord refuses an empty line.
    input += std::string(lines % 300, '7') + (lines % 300 ? "\n" : "1\n");
    ++lines;
  }
  // This is line lines + 1: its word "7" reads well, and the space in column 2 is the fault.
  input += "7 x\n";
  for (bool wide : {true, false}) {
    WideRunsAllowed = wide;
    int code = Validate(input, [&](InStream& in) {
      // Runs lines + 1 times, so the last pass meets the faulty line.
      for (int i = 0; i <= lines; ++i) {
        in.ReadWord(300);
        in.ExpectLineEnd();
      }
    });
    // Restored before the checks, so the tests that follow run with the wide loop allowed.
    WideRunsAllowed = true;
    EXPECT_EQ(code, 1) << wide;
    EXPECT_EQ(Recorded.standardError,
              "invalid Line " + std::to_string(lines + 1) + ", column 2: Expected end of line (LF), found a space\n")
        << wide;
  }
}

TEST_F(ValidatedStreamTest, TheValidatorsOwnFailureIsNeither) {
  // The "1\n" is left unread on purpose: the failure must be reported as it is, not replaced by a
  // complaint about leftover input.
  EXPECT_EQ(Validate("1\n", [](InStream&) { Finish(VerdictFail, "broken"); }), 3);
  EXPECT_EQ(Recorded.standardError, "FAIL broken\n");
  // A score is turned into a failure of the validator, even with valid input.
  EXPECT_EQ(Validate("1\n", [](InStream&) { FinishWithScore(0.5, ""); }), 3);
  EXPECT_EQ(Recorded.standardError, "FAIL A validator gives no score\n");
}

TEST_F(ValidatedStreamTest, ThePackageFormWritesStandardOutput) {
  // Set up by hand, because Validate installs the common convention. In this form invalid input
  // exits with 43 and the message goes to standard output, leaving standard error empty.
  ResetLibrary();
  ThisRun().convention = &ValidatorPackageConvention;
  InputStream.Open(dir_.Write("input", "1\n2\n"), RoleInput);
  StreamAccess::MakeValidated(InputStream);
  EXPECT_EQ(RunToExit([] { InputStream.ReadInteger(1, 1), InputStream.ExpectLineEnd(), Finish(VerdictOk, ""); }), 43);
  EXPECT_EQ(Recorded.standardOutput, "invalid Line 2, column 1: Expected end of file, found \"2\"\n");
  EXPECT_EQ(Recorded.standardError, "");
}

}  // namespace
}  // namespace judgekit::testing
