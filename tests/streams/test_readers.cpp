// The custom checkers' readers: values, the faults they end a run with and
// whom those blame, and how far into a token they read.
#include <charconv>
#include <functional>
#include <random>

#include "judgekit/comments.h"
#include "judgekit/real_printing.h"
#include "judgekit/real_reading.h"
#include "stream_fixture.h"
#include "streams/integers_ahead.h"

namespace judgekit::testing {
namespace {

struct Ended {
  int exitCode;
  std::string standardOutput;
};

// Runs body, which must end the run, and gives what it ended with.
Ended EndOf(const std::function<void()>& body) {
  int code = RunToExit(body);
  return {code, Recorded.standardOutput};
}

const std::string Format = "wrong output format ";

// Text in double quotes, as the readers' comments quote it.
std::string Quote(const std::string& text) {
  std::string quoted = "\"";
  quoted += text;
  quoted += '"';
  return quoted;
}
const std::string Wrong = "wrong answer ";

// Blanks before the text that put it on, before and after a block boundary.
std::vector<std::string> Paddings() {
  std::vector<std::string> paddings = {"", " ", "\n\t "};
  for (std::size_t back : {2u, 1u, 0u})
    if (BlockSize > back + 2) paddings.push_back(std::string(BlockSize - back, ' '));
  paddings.push_back(std::string(BlockSize + 1, '\n'));
  return paddings;
}

TEST_F(StreamTest, ReadIntegerReadsCanonicalIntegers) {
  struct Row {
    std::string text;
    std::int64_t value;
  };
  const Row rows[] = {
      {"0", 0},
      {"7", 7},
      {"-1", -1},
      {"123456789012", 123456789012},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"42 ", 42},
      {"42\r\n", 42},
      {"42\t", 42},
      {"1000000000000000000", 1000000000000000000},
  };
  for (const Row& row : rows) {
    for (const std::string& padding : Paddings()) {
      InStream& stream = OpenOver(padding + row.text);
      EXPECT_EQ(stream.ReadInteger(INT64_MIN, INT64_MAX), row.value)
          << ::testing::PrintToString(row.text) << " after " << padding.size() << " blanks";
      EXPECT_TRUE(stream.AtEndAfterBlanks());
    }
  }
}

TEST_F(StreamTest, ReadIntegerRejectsWhatIsNotA64BitInteger) {
  struct Row {
    std::string text;
    std::string found;
  };
  const std::string hundred(100, '7');
  const Row rows[] = {
      {"+1", "\"+1\""},
      {"-0", "\"-0\""},
      {"007", "\"007\""},
      {"00", "\"00\""},
      {"-", "\"-\""},
      {"--1", "\"--1\""},
      {"1a", "\"1a\""},
      {"1.0", "\"1.0\""},
      {"1,2", "\"1,2\""},
      {"9223372036854775808", "\"9223372036854775808\""},
      {"-9223372036854775809", "\"-9223372036854775809\""},
      {"18446744073709551616", "\"18446744073709551616\""},
      {"99999999999999999999", "\"99999999999999999999\""},
      {"", "end of file"},
      {"  \n", "end of file"},
      {hundred + " 1", Quote(hundred.substr(0, QuoteLength) + "...")},
  };
  for (const Row& row : rows) {
    for (const std::string& padding : Paddings()) {
      InStream& stream = OpenOver(padding + row.text, RoleOutput);
      Ended ended = EndOf([&] { stream.ReadInteger(INT64_MIN, INT64_MAX); });
      EXPECT_EQ(ended.exitCode, 2) << row.text;
      EXPECT_EQ(ended.standardOutput, Format + "Expected a 64-bit integer, found " + row.found + "\r\n")
          << ::testing::PrintToString(row.text) << " after " << padding.size() << " blanks";
      ResetLibrary();
    }
  }
}

// The canonical form, told apart the slow way: for the random tokens below.
bool ReferenceInteger(const std::string& token, std::int64_t& value) {
  std::size_t at = !token.empty() && token[0] == '-' ? 1 : 0;
  if (at == token.size() || token.find_first_not_of("0123456789", at) != std::string::npos) return false;
  if (token[at] == '0' && (token.size() > at + 1 || at == 1)) return false;
  auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  return error == std::errc() && end == token.data() + token.size();
}

TEST_F(StreamTest, ReadIntegerAgreesWithAReferenceOnRandomTokens) {
  std::mt19937_64 random(11);
  const std::string alphabet = "0123456789000111999-+x";
  for (int round = 0; round < 3000; ++round) {
    std::string token;
    std::size_t length = random() % 24;
    bool digitsOnly = random() % 2 == 0;
    for (std::size_t i = 0; i < length; ++i)
      token +=
          digitsOnly && i > 0 ? static_cast<char>('0' + random() % 10) : alphabet[random() % alphabet.size()];
    if (token.empty()) continue;
    // Mostly short; now and then the token meets the end of a block.
    std::size_t shift = random() % 20;
    if (random() % 20 == 0) shift = BlockSize - random() % std::min<std::size_t>(BlockSize, 25);
    std::string padding(shift, ' ');
    std::int64_t expected = 0;
    bool valid = ReferenceInteger(token, expected);
    InStream& stream = OpenOver(padding + token + (random() % 2 ? "\n" : ""), RoleOutput);
    std::int64_t got = 0;
    int code = RunToExit([&] {
      got = stream.ReadInteger(INT64_MIN, INT64_MAX);
      Finish(VerdictOk, "");
    });
    EXPECT_EQ(code, valid ? 0 : 2) << token << " after " << padding.size();
    if (valid) {
      EXPECT_EQ(got, expected) << token;
    }
    ResetLibrary();
  }
}

// Among many others, a token stands at every place of a window of bytes
// classified at once, and at its ends; it and the integers before it must
// read as one at a time would, strict or not, and a token that is no
// integer is quoted whole.
TEST_F(StreamTest, ReadIntegerAgreesWithAReferenceAmongManyIntegers) {
  std::mt19937_64 random(12);
  const std::string alphabet = "0123456789000111999-+x";
  const char* const separators[] = {" ", "\n", "\t", "  ", "\r\n"};
  for (int round = 0; round < 2000; ++round) {
    bool strict = round % 2 == 0;
    std::string text;
    std::vector<std::int64_t> before;
    for (std::size_t count = random() % 30; count > 0; --count) {
      // Of 1 to 18 digits, and now and then of any length.
      std::uint64_t power = 10;
      for (std::uint64_t digits = random() % 18; digits > 0; --digits) power *= 10;
      std::int64_t value = static_cast<std::int64_t>(random() % 8 == 0 ? random() >> 1 : random() % power);
      if (random() % 2) value = -value;
      before.push_back(value);
      text += std::to_string(value) + separators[random() % std::size(separators)];
    }
    std::string token;
    for (std::size_t length = 1 + random() % 22; token.size() < length;)
      token += token.empty() || random() % 2 ? alphabet[random() % alphabet.size()]
                                             : static_cast<char>('0' + random() % 10);
    text += token + separators[random() % std::size(separators)] + "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n";
    std::int64_t expected = 0;
    bool valid = ReferenceInteger(token, expected);
    InStream& stream = OpenOver(text, RoleOutput);
    stream.strict = strict;
    std::int64_t got = 0;
    Ended ended = EndOf([&] {
      for (std::int64_t value : before) {
        if (stream.ReadInteger(INT64_MIN, INT64_MAX) != value) Finish(VerdictFail, std::to_string(value));
        if (strict) stream.SkipWhile(BlankSet);
      }
      got = stream.ReadInteger(INT64_MIN, INT64_MAX);
      Finish(VerdictOk, "");
    });
    std::string what = ::testing::PrintToString(text);
    if (valid) {
      EXPECT_EQ(ended.exitCode, 0) << what << ": " << ended.standardOutput;
      EXPECT_EQ(got, expected) << what;
    } else {
      EXPECT_EQ(ended.exitCode, 2) << what;
      EXPECT_EQ(ended.standardOutput, Format + "Expected a 64-bit integer, found " + Quote(token) + "\r\n")
          << what;
    }
    ResetLibrary();
  }
}

// Where the processor parses integers ahead, 64 bytes at a time, a run must
// end exactly as without: each token below stands at every place from the
// first window's start to past the second's end, after integers that fill
// the windows before it, read strictly (a space expected between) or not,
// in a range that holds it or not; the two ways must end with the same code
// and comment, and a token in canonical form give its value.
TEST_F(StreamTest, IntegersParsedAheadReadAsOneAtATime) {
  const std::string tokens[] = {"0", "7", "-1", "-0", "00", "007", "-", "--1", "1-", "1a", "+1", "-x",
                                "1234567890123456", "-9999999999999999", "12345678901234567",
                                "9223372036854775807", "-9223372036854775808", "9223372036854775808",
                                std::string("5\x1a"), "6\t", "8\r\n"};
  struct Range {
    std::int64_t minimum, maximum;
  };
  const Range ranges[] = {{INT64_MIN, INT64_MAX}, {-1, 100}};
  for (const std::string& token : tokens) {
    std::string bare = token.substr(0, token.find_first_of("\x1a\t\r"));
    std::int64_t expected = 0;
    bool canonical = ReferenceInteger(bare, expected);
    for (std::size_t shift = 0; shift <= 136; ++shift) {
      // Integers of one byte before it, the first of two when the shift is
      // odd; a space alone for a shift of 1.
      std::string text = shift == 1 ? " " : shift % 2 ? "11 " : "";
      std::size_t before = shift < 2 ? 0 : shift % 2 ? 1 + (shift - 3) / 2 : shift / 2;
      for (std::size_t i = text.empty() ? 0 : 1; i < before; ++i) text += "1 ";
      text += token + (token.size() == bare.size() ? " " : "") + "3 4";
      for (int i = 0; i < 40; ++i) text += " 5";
      for (bool strict : {false, true}) {
        for (const Range& range : ranges) {
          // The range matters only to an integer.
          if (!canonical && range.maximum != INT64_MAX) continue;
          Ended ends[2];
          std::int64_t got[2] = {0, 0};
          for (int way = 0; way < 2; ++way) {
            ParsingAheadAllowed = way == 0;
            InStream& stream = OpenOver(text, RoleOutput);
            stream.strict = strict;
            ends[way] = EndOf([&] {
              if (strict && text[0] == ' ') stream.ExpectSpace();
              for (std::size_t i = 0; i < before; ++i) {
                stream.ReadInteger(INT64_MIN, INT64_MAX);
                if (strict) stream.ExpectSpace();
              }
              got[way] = stream.ReadInteger(range.minimum, range.maximum);
              // What follows is read from the right place.
              if (strict) stream.SkipWhile(BlankSet);
              std::int64_t next = stream.ReadInteger(0, 10);
              Finish(VerdictOk, std::to_string(got[way]) + " " + std::to_string(next));
            });
            ResetLibrary();
          }
          ParsingAheadAllowed = true;
          std::string what = ::testing::PrintToString(token) + " at " + std::to_string(shift) +
                             (strict ? ", strict" : "") + ", to " + std::to_string(range.maximum);
          EXPECT_EQ(ends[0].exitCode, ends[1].exitCode) << what;
          EXPECT_EQ(ends[0].standardOutput, ends[1].standardOutput) << what;
          bool inRange = canonical && expected >= range.minimum && expected <= range.maximum;
          // A byte 26 ends a checker's data: no integer follows.
          bool endsData = token.find('\x1a') != std::string::npos;
          int code = !canonical ? 2 : !inRange ? 1 : endsData ? 2 : 0;
          EXPECT_EQ(ends[0].exitCode, code) << what << ": " << ends[0].standardOutput;
          if (inRange) {
            EXPECT_EQ(got[0], expected) << what;
          }
        }
      }
    }
  }
}

TEST_F(StreamTest, OutOfRangeIsAWrongAnswerInTheOutputAndAFailElsewhere) {
  struct Row {
    std::int64_t minimum, maximum;
    std::string text;
  };
  const Row rows[] = {{1, 10, "11"}, {1, 10, "0"}, {-5, -5, "-4"}, {0, INT64_MAX, "-1"}};
  for (const Row& row : rows) {
    std::string comment = "Expected an integer from " + std::to_string(row.minimum) + " to " +
                          std::to_string(row.maximum) + ", found " + row.text;
    InStream& output = OpenOver(row.text, RoleOutput);
    Ended ended = EndOf([&] { output.ReadInteger(row.minimum, row.maximum); });
    EXPECT_EQ(ended.exitCode, 1);
    EXPECT_EQ(ended.standardOutput, Wrong + comment + "\r\n");
    for (StreamRole role : {RoleAnswer, RoleInput}) {
      ResetLibrary();
      InStream& stream = OpenOver(row.text, role);
      ended = EndOf([&] { stream.ReadInteger(row.minimum, row.maximum); });
      EXPECT_EQ(ended.exitCode, 3);
      EXPECT_EQ(ended.standardOutput, "FAIL " + comment + " (" + StreamAccess::Name(stream) + ")\r\n");
    }
    ResetLibrary();
  }
  InStream& stream = OpenOver("10 1", RoleOutput);
  EXPECT_EQ(stream.ReadInteger(1, 10), 10);
  EXPECT_EQ(stream.ReadInteger(1, 10), 1);
}

TEST_F(StreamTest, AMalformedAnswerIsAFailNamingIt) {
  InStream& stream = OpenOver("x", RoleAnswer);
  Ended ended = EndOf([&] { stream.ReadInteger(0, 1); });
  EXPECT_EQ(ended.exitCode, 3);
  EXPECT_EQ(ended.standardOutput, "FAIL Expected a 64-bit integer, found \"x\" (" + StreamAccess::Name(stream) + ")\r\n");
}

TEST_F(StreamTest, ReadWordStopsOneByteAfterItsLimit) {
  for (std::size_t limit :
       {std::size_t{1}, std::size_t{5}, std::size_t{BlockSize}, std::size_t{3 * BlockSize}}) {
    std::string word(limit, 'w');
    InStream& fits = OpenOver(" " + word + "\nnext");
    EXPECT_TRUE(fits.ReadWord(limit) == word) << limit;
    EXPECT_EQ(fits.ReadWord(4), "next");

    ResetLibrary();
    std::string huge(limit + 10 * BlockSize + 100, 'h');
    InStream& stream = OpenOver(" " + huge, RoleOutput);
    Ended ended = EndOf([&] { stream.ReadWord(limit); });
    EXPECT_EQ(ended.exitCode, 2);
    EXPECT_EQ(ended.standardOutput, Format + "Expected a word of at most " + std::to_string(limit) +
                                        " bytes, found \"" + Shortened(huge, std::min(limit, QuoteLength)) +
                                        "\"\r\n");
    // The blank, then the limit and one byte more; the next block at most.
    EXPECT_EQ(stream.Offset(), 1 + limit + 1);
    EXPECT_LE(StreamAccess::Delivered(stream), 1 + limit + 1 + BlockSize);
    ResetLibrary();
  }
  InStream& empty = OpenOver(" \n", RoleOutput);
  Ended ended = EndOf([&] { empty.ReadWord(10); });
  EXPECT_EQ(ended.standardOutput, Format + "Expected a word, found end of file\r\n");
}

TEST_F(StreamTest, ReadBoundedRealQuotesShortly) {
  InStream& stream = OpenOver("1.5 -2e3\n", RoleOutput);
  EXPECT_TRUE(BitsOf(stream.ReadBoundedReal(10)) == BitsOf(ParseReal("1.5").value));
  EXPECT_TRUE(BitsOf(stream.ReadBoundedReal(10)) == BitsOf(ParseReal("-2e3").value));
  struct Row {
    std::string text;
    std::string comment;
  };
  const std::string digits(5000, '1');
  const Row rows[] = {
      {"1e", "Expected a real number, found \"1e\""},
      {"", "Expected a real number, found end of file"},
      {digits,
       "Expected a real number of at most 100 bytes, found " + Quote(digits.substr(0, QuoteLength) + "...")},
      {std::string("1").append(40, 'x'),
       "Expected a real number, found " + Quote(std::string("1").append(QuoteLength - 1, 'x') + "...")},
      // A zero byte inside the token makes it no number, wherever it stands.
      {std::string("1.5\0x", 5), "Expected a real number, found " + Quote(std::string("1.5\0x", 5))},
      {std::string("2\0", 2), "Expected a real number, found " + Quote(std::string("2\0", 2))},
  };
  for (const Row& row : rows) {
    ResetLibrary();
    InStream& bad = OpenOver(row.text, RoleOutput);
    Ended ended = EndOf([&] { bad.ReadBoundedReal(100); });
    EXPECT_EQ(ended.exitCode, 2);
    EXPECT_EQ(ended.standardOutput, Format + row.comment + "\r\n") << row.text.substr(0, 50);
  }
}

// A strict format, step by step: each step is a reader or an expectation.
enum Step { Integer, Space, LineEnd, End, Word, Real };

void RunSteps(InStream& stream, const std::vector<Step>& steps) {
  for (Step step : steps) {
    switch (step) {
      case Integer: stream.ReadInteger(INT64_MIN, INT64_MAX); break;
      case Space: stream.ExpectSpace(); break;
      case LineEnd: stream.ExpectLineEnd(); break;
      case End: stream.ExpectEnd(); break;
      case Word: stream.ReadWord(100); break;
      case Real: stream.ReadReal(); break;
    }
  }
}

TEST_F(StreamTest, StrictStreamsHoldTheLineStructure) {
  struct Row {
    std::string text;
    std::vector<Step> steps;
    std::string fault;  // empty: the steps all pass, then the stream is at its end
  };
  const std::vector<Step> pairLine = {Integer, Space, Integer, LineEnd, End};
  const Row rows[] = {
      {"1 2\n", pairLine, ""},
      {"1 2\r\n", pairLine, ""},
      {"1 2", pairLine, ""},
      {"1  2\n", pairLine, "Expected a 64-bit integer, found a space"},
      {" 1 2\n", pairLine, "Expected a 64-bit integer, found a space"},
      {"1\t2\n", pairLine, "Expected a space, found a tab"},
      {"1\n2\n", pairLine, "Expected a space, found end of line"},
      {"12\n", pairLine, "Expected a space, found end of line"},
      {"1,2\n", pairLine, "Expected a 64-bit integer, found \"1,2\""},
      {"1 2 \n", pairLine, "Expected end of line, found a space"},
      {"1 2 3\n", pairLine, "Expected end of line, found a space"},
      {"1 2\r3\n", pairLine, "Expected end of line, found a CR without LF"},
      {"1 2\n\n", pairLine, "Expected end of file, found end of line"},
      {"1 2\nx", pairLine, "Expected end of file, found \"x\""},
      {"1 2x\n", pairLine, "Expected a 64-bit integer, found \"2x\""},
      {"yes 2.5\n", {Word, Space, Real, LineEnd, End}, ""},
      {"yes\n2.5\n", {Word, Space, Real}, "Expected a space, found end of line"},
      {"yes \n2.5\n", {Word, Space, Real}, "Expected real instead of \"\""},
      // Strict, a zero byte inside the token makes it no number (lenient, it ends the number).
      {std::string("yes 2.5\0x\n", 11), {Word, Space, Real}, std::string("Expected real instead of \"2.5\0x\"", 32)},
  };
  for (const Row& row : rows) {
    for (std::size_t shift : {std::size_t{0}, std::size_t{BlockSize - 1}, std::size_t{BlockSize}}) {
      // Shifted by lines of their own, which the steps pass first.
      std::string lead;
      while (lead.size() < shift) lead += lead.size() + 2 <= shift ? "0\n" : "\n";
      if (lead.size() > shift) lead = std::string(shift, '\n');
      ResetLibrary();
      InStream& stream = OpenOver(lead + row.text, RoleOutput);
      stream.strict = true;
      Ended ended = EndOf([&] {
        for (char byte : lead)
          if (byte == '0') stream.ReadInteger(0, 0);
          else stream.ExpectLineEnd();
        RunSteps(stream, row.steps);
        Finish(VerdictOk, "");
      });
      std::string expected = row.fault.empty() ? "ok \r\n" : Format + row.fault + "\r\n";
      EXPECT_EQ(ended.standardOutput, expected)
          << ::testing::PrintToString(row.text) << " shifted by " << shift;
    }
  }
}

TEST_F(StreamTest, LenientExpectationsPassBlanksFirst) {
  InStream& stream = OpenOver("1 \t\r\n\n 2 \n\n ", RoleOutput);
  EXPECT_EQ(stream.ReadInteger(0, 9), 1);
  stream.ExpectLineEnd();
  EXPECT_EQ(stream.ReadInteger(0, 9), 2);
  stream.ExpectLineEnd();
  stream.ExpectEnd();
  EXPECT_TRUE(stream.AtEnd());

  InStream& other = OpenOver("1 2", RoleOutput);
  Ended ended = EndOf([&] {
    other.ReadInteger(0, 9);
    other.ExpectLineEnd();
  });
  EXPECT_EQ(ended.standardOutput, Format + "Expected end of line, found \"2\"\r\n");
}

TEST_F(StreamTest, ReadRestOfLineKeepsBlanksAndPassesTheLineEnd) {
  InStream& stream = OpenOver(" a b \t\r\nnext\n\nlast", RoleOutput);
  EXPECT_EQ(stream.ReadRestOfLine(10), " a b \t");
  EXPECT_EQ(stream.ReadRestOfLine(4), "next");
  EXPECT_EQ(stream.ReadRestOfLine(0), "");
  EXPECT_EQ(stream.ReadRestOfLine(4), "last");
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(stream.ReadRestOfLine(4), "");

  struct Row {
    std::string text;
    std::string fault;
  };
  const std::string longLine(3 * BlockSize + 50, 'L');
  const Row rows[] = {
      {"abc\rdef\n", "Expected end of line, found a CR without LF"},
      {"abcdef\n", "Expected a line of at most 5 bytes, found \"abcde...\""},
      {longLine, "Expected a line of at most 5 bytes, found \"LLLLL...\""},
  };
  for (const Row& row : rows) {
    ResetLibrary();
    InStream& bad = OpenOver(row.text, RoleOutput);
    Ended ended = EndOf([&] { bad.ReadRestOfLine(5); });
    EXPECT_EQ(ended.standardOutput, Format + row.fault + "\r\n") << row.text.substr(0, 10);
    EXPECT_LE(bad.Offset(), 7u);
  }
}

TEST_F(StreamTest, RequireFileFailsNamingAMissingInput) {
  std::string missing = dir_.File("no-such-input");
  InStream& stream = OpenFile(missing, RoleInput);
  EXPECT_TRUE(stream.AtEnd());  // without the requirement, empty
  Ended ended = EndOf([&] { stream.RequireFile(); });
  EXPECT_EQ(ended.exitCode, 3);
  EXPECT_EQ(ended.standardOutput, "FAIL File not found: \"" + missing + "\" (" + missing + ")\r\n");

  ResetLibrary();
  InStream& present = OpenOver("5", RoleInput);
  present.RequireFile();
  EXPECT_EQ(present.ReadInteger(0, 9), 5);
}

// Integers parsed ahead must survive every other way the cursor moves:
// random texts of integers (some near the 64-bit limits or of 16 and 17
// digits, some not canonical) among words, reals and line ends, read by a
// random mix of ReadInteger and the other readers, with strictness switched
// and the file reopened midway. Parsing ahead or not, each run must end with
// the same code and comment, every value read on the way part of it.
TEST_F(StreamTest, IntegersParsedAheadSurviveOtherReaders) {
  const std::string pieces[] = {"0", "7", "-1", "42", "-0", "007", "-", "1a", "x", "3.5", "-2.25",
                                "1234567890123456", "-9999999999999999", "12345678901234567",
                                "9223372036854775807", "-9223372036854775808", "9223372036854775808"};
  const std::string gaps[] = {" ", " ", " ", "\n", "\t", "\r\n", "  ", "\n\n"};
  std::mt19937 random(20261225);
  // Integers read in all, so that a probe whose runs all end at once shows.
  std::size_t integersRead = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    std::size_t length = 64 + random() % 400;
    while (text.size() < length) {
      // Mostly small integers, so that windows hold many.
      text += random() % 16 ? std::to_string(static_cast<int>(random() % 1100) - 99)
                           : pieces[random() % std::size(pieces)];
      text += gaps[random() % std::size(gaps)];
    }
    std::uint32_t seed = static_cast<std::uint32_t>(random());
    Ended ends[2];
    for (int way = 0; way < 2; ++way) {
      ParsingAheadAllowed = way == 0;
      InStream& stream = OpenOver(text, RoleOutput);
      ends[way] = EndOf([&] {
        std::mt19937 steps(seed);
        std::string seen;
        for (int step = 0; step < 300; ++step) {
          unsigned what = steps() % 16;
          // A strict read mostly finds its token at the cursor.
          if (stream.strict && (what < 8 || what == 14) && steps() % 8 && BlankSet.Contains(stream.Current()))
            stream.SkipWhile(BlankSet);
          if (what < 8) {
            seen += std::to_string(stream.ReadInteger(INT64_MIN, INT64_MAX));
            integersRead += way == 0;
          } else if (what == 8) {
            seen += stream.ReadWord(40);
          } else if (what == 9) {
            seen += FormatReal(stream.ReadReal());
          } else if (what == 10) {
            stream.strict = !stream.strict;
            seen += stream.strict ? "S" : "L";
          } else if (what == 11) {
            if (stream.Current() == ' ') stream.ExpectSpace();
            else stream.Advance();
          } else if (what == 12) {
            seen += std::to_string(stream.SkipWhile(BlankSet));
          } else if (what == 13) {
            seen += stream.ReadLine();
          } else if (what == 14) {
            seen += std::to_string(stream.ReadInteger(-100, 1000));
          } else if (steps() % 8 == 0) {
            Reopen(stream);
            seen += "R";
          } else {
            seen += stream.ReadToken(BlankSet, MakeCharSet({' ', '\n', '-'}));
          }
          seen += '|';
          if (stream.AtEnd()) break;
        }
        Finish(VerdictOk, seen);
      });
      ResetLibrary();
    }
    ParsingAheadAllowed = true;
    ASSERT_EQ(ends[0].exitCode, ends[1].exitCode) << ::testing::PrintToString(text) << " seed " << seed;
    ASSERT_EQ(ends[0].standardOutput, ends[1].standardOutput) << ::testing::PrintToString(text) << " seed " << seed;
  }
  EXPECT_GT(integersRead, 3000u * 5);
}

// Integers parsed ahead up to a block's end and again after the next block
// is loaded: a file of integers a little longer than a block, shifted so
// that a token, its sign or the blank after it meets the block's edge, read
// to the end strictly and not; both ways must give the same values and end.
TEST_F(StreamTest, IntegersParsedAheadMeetTheBlockEnd) {
  std::mt19937 random(20261226);
  std::string body;
  while (body.size() < BlockSize + 4000) {
    body += std::to_string(static_cast<std::int64_t>(random() % 3 ? random() % 100000 : random()) *
                           (random() % 2 ? 1 : -1));
    body += random() % 5 ? " " : "\n";
  }
  for (std::size_t shift = 0; shift < 19; ++shift) {
    // A first integer of shift bytes and its blank move the rest along.
    std::string text;
    if (shift > 0) text.append("8").append(shift - 1, '7').append(" ");
    text += body;
    for (bool strict : {false, true}) {
      Ended ends[2];
      for (int way = 0; way < 2; ++way) {
        ParsingAheadAllowed = way == 0;
        InStream& stream = OpenOver(text, RoleOutput);
        stream.strict = strict;
        ends[way] = EndOf([&] {
          std::uint64_t sum = 0, count = 0;
          while (!stream.AtEndAfterBlanks()) {
            sum = sum * 31 + static_cast<std::uint64_t>(stream.ReadInteger(INT64_MIN, INT64_MAX));
            ++count;
            if (strict && !stream.AtEnd()) {
              if (stream.Current() == ' ') stream.ExpectSpace();
              else stream.ExpectLineEnd();
            }
          }
          Finish(VerdictOk, std::to_string(count) + " " + std::to_string(sum));
        });
        ResetLibrary();
      }
      ParsingAheadAllowed = true;
      EXPECT_EQ(ends[0].exitCode, 0) << shift << ": " << ends[0].standardOutput;
      EXPECT_EQ(ends[0].standardOutput, ends[1].standardOutput) << "shift " << shift << (strict ? ", strict" : "");
    }
  }
}

TEST(Shortened, CutsAtTheLimitAndMarksIt) {
  struct Row {
    std::string text;
    std::size_t limit;
    std::string shortened;
  };
  const Row rows[] = {
      {"abc", 3, "abc"},
      {"abcd", 3, "abc..."},
      {"", 0, ""},
      {"ab", 0, "..."},
      {"a\xC3\xA9z", 2, "a..."},  // not inside the two bytes of e-acute
      {"a\xC3\xA9z", 3, "a\xC3\xA9..."},
      {"\xE2\x82\xAC\xE2\x82\xAC", 5, "\xE2\x82\xAC..."},
      {std::string(1000, 'x'), 32, std::string(32, 'x') + "..."},
  };
  for (const Row& row : rows)
    EXPECT_EQ(Shortened(row.text, row.limit), row.shortened) << row.text << " to " << row.limit;
}

}  // namespace
}  // namespace judgekit::testing
