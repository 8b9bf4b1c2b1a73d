// Flags: the command line read against a declaration (every error names the
// flag), and the readers a main routine uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "judgekit/flags.h"
#include "judgekit/real_reading.h"
#include "real80_printer.h"
#include "recording_platform.h"
#include "run/flags_internals.h"
#include "run/run_state.h"

namespace judgekit::testing {
namespace {

// What a package program taking every format flag and one of its own declares.
FlagDeclaration Declared() {
  // The order of combination shows in the output: the unknown-flag comment lists case_sensitive
  // first and label, limit last, so EveryFaultNamesTheFlag breaks if these calls are rearranged.
  FlagDeclaration own = {{{"label", FlagText}, {"limit", FlagReal}}, {}};
  return CombinedFlags(CombinedFlags(ComparisonSwitchFlags(), FloatToleranceFlags()), own);
}

// Declared flags, arguments and recorded output live in globals, so the library is reset on both
// sides of every test and nothing passes from one to the next.
class FlagsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLibrary(); }
  void TearDown() override { ResetLibrary(); }

  // Reads the words as flags; "" when they are read, else the FAIL's comment.
  std::string Read(std::vector<std::string> words) {
    // SetUp has already reset once, but a test may call Read many times, and each call must start
    // without the previous call's flags and output. The reset has to come before the declaration
    // and the words are put in place.
    ResetLibrary();
    ThisRun().declaredFlags = Declared();
    Recorded.arguments = std::move(words);
    try {
      // Counting starts at 1 for the first word of the list: Read({"case_insensitive"}) faults on
      // that very word.
      ReadFlags(1);
    } catch (const RecordedExit& exit) {
      EXPECT_EQ(exit.code, 3);
      std::string out = Recorded.standardOutput;
      EXPECT_EQ(out.substr(0, 5), "FAIL ");
      // Cuts the five characters of "FAIL " and the closing "\r\n", seven in all: "FAIL X\r\n" has
      // 8 characters, so substr(5, 1) gives "X".
      return out.substr(5, out.size() - 7);
    }
    return "";
  }
};

TEST_F(FlagsTest, WellFormedLinesAreRead) {
  EXPECT_EQ(Read({}), "");
  EXPECT_FALSE(FlagGiven("case_sensitive"));
  // A declared text flag that was not given reads as "", where FlagRealValue on a flag not given
  // ends the run with a FAIL.
  EXPECT_EQ(FlagValueText("label"), "");

  // Flags may come in another order than declared, and a value is taken whole even when it starts
  // with a dash or holds a blank. A negative number suits limit, though a tolerance refuses one.
  EXPECT_EQ(Read({"space_change_sensitive", "float_absolute_tolerance", "1e-6", "float_relative_tolerance",
                  "0.25", "label", "-x y", "case_sensitive", "limit", "-3"}),
            "");
  EXPECT_TRUE(FlagGiven("case_sensitive"));
  EXPECT_TRUE(FlagGiven("space_change_sensitive"));
  // Giving both the absolute and the relative flag does not make the combined one count as given.
  EXPECT_FALSE(FlagGiven("float_tolerance"));
  EXPECT_EQ(FlagValueText("label"), "-x y");
  EXPECT_EQ(FlagValueText("float_absolute_tolerance"), "1e-6");
  // Exactly the bits ParseReal gives the text.
  EXPECT_EQ(BitsOf(FlagRealValue("float_absolute_tolerance")), BitsOf(ParseReal("1e-6").value));
  EXPECT_EQ(BitsOf(FlagRealValue("limit")), BitsOf(ParseReal("-3").value));
  FloatTolerance tolerance = GivenFloatTolerance();
  EXPECT_TRUE(tolerance.absolute && tolerance.relative);
  EXPECT_EQ(BitsOf(tolerance.absoluteTolerance), BitsOf(ParseReal("1e-6").value));
  EXPECT_EQ(BitsOf(tolerance.relativeTolerance), BitsOf(ParseReal("0.25").value));

  // The single float_tolerance value turns on both tolerances and serves as each of them.
  EXPECT_EQ(Read({"float_tolerance", "1e-9"}), "");
  tolerance = GivenFloatTolerance();
  EXPECT_TRUE(tolerance.absolute && tolerance.relative);
  EXPECT_EQ(BitsOf(tolerance.absoluteTolerance), BitsOf(ParseReal("1e-9").value));
  EXPECT_EQ(BitsOf(tolerance.relativeTolerance), BitsOf(ParseReal("1e-9").value));
}

TEST_F(FlagsTest, EveryFaultNamesTheFlag) {
  const std::string known =
      "known flags: case_sensitive, space_change_sensitive, float_relative_tolerance, "
      "float_absolute_tolerance, float_tolerance, label, limit";
  struct Row {
    std::vector<std::string> words;
    std::string comment;
  };
  // Names match by exact case, and a repeated flag is a fault even with the same value. For a
  // tolerance, an empty, negative or overflowing number is as malformed as plain text. Where two
  // flags exclude each other, the comment names the one given earlier first.
  const Row rows[] = {
      {{"case_insensitive"}, "Unknown flag \"case_insensitive\"; " + known},
      {{"case_sensitive", "CASE_SENSITIVE"}, "Unknown flag \"CASE_SENSITIVE\"; " + known},
      {{"float_tolerance"}, "Flag \"float_tolerance\" needs a value"},
      {{"label"}, "Flag \"label\" needs a value"},
      {{"float_tolerance", "abc"}, "Flag \"float_tolerance\" has a malformed value \"abc\""},
      {{"float_tolerance", "1e-6x"}, "Flag \"float_tolerance\" has a malformed value \"1e-6x\""},
      {{"float_tolerance", ""}, "Flag \"float_tolerance\" has a malformed value \"\""},
      {{"float_tolerance", "-1e-6"}, "Flag \"float_tolerance\" has a malformed value \"-1e-6\""},
      {{"float_tolerance", "1e99999"}, "Flag \"float_tolerance\" has a malformed value \"1e99999\""},
      // The value's place taken by the next flag.
      {{"float_absolute_tolerance", "case_sensitive"},
       "Flag \"float_absolute_tolerance\" has a malformed value \"case_sensitive\""},
      {{"case_sensitive", "case_sensitive"}, "Flag \"case_sensitive\" is given twice"},
      {{"float_absolute_tolerance", "1", "float_absolute_tolerance", "1"},
       "Flag \"float_absolute_tolerance\" is given twice"},
      {{"float_tolerance", "1", "float_relative_tolerance", "1"},
       "Flags \"float_tolerance\" and \"float_relative_tolerance\" can not be given together"},
      {{"float_absolute_tolerance", "1", "float_tolerance", "1"},
       "Flags \"float_absolute_tolerance\" and \"float_tolerance\" can not be given together"},
  };
  for (const Row& row : rows) EXPECT_EQ(Read(row.words), row.comment);
}

TEST_F(FlagsTest, NoDeclarationKnowsNone) {
  // Read can not be used here, since it installs Declared(); after a bare reset no flag is
  // declared, and the list of known flags becomes the word none.
  ResetLibrary();
  Recorded.arguments = {"case_sensitive"};
  EXPECT_EQ(RunToExit([] { ReadFlags(1); }), 3);
  EXPECT_EQ(Recorded.standardOutput, "FAIL Unknown flag \"case_sensitive\"; known flags: none\r\n");
}

TEST_F(FlagsTest, AskingForAnUndeclaredFlagIsTheCheckersFault) {
  EXPECT_EQ(Read({"limit", "2"}), "");
  EXPECT_EQ(RunToExit([] { FlagGiven("lim"); }), 3);
  EXPECT_EQ(Recorded.standardOutput, "FAIL Checker asked for the undeclared flag \"lim\"\r\n");
  // Reading an empty line again clears the recorded FAIL, so the next comparison sees one comment
  // only, and it leaves limit declared but not given.
  EXPECT_EQ(Read({}), "");
  EXPECT_EQ(RunToExit([] { FlagRealValue("limit"); }), 3);
  EXPECT_EQ(Recorded.standardOutput, "FAIL Checker read the flag \"limit\", which was not given\r\n");
}

TEST_F(FlagsTest, WithinFloatToleranceTakesEitherThatIsOn) {
  const Real80 ten = ParseReal("10").value;
  // With both tolerances off, only equal values pass.
  FloatTolerance none;
  EXPECT_TRUE(WithinFloatTolerance(ten, ten, none));
  EXPECT_FALSE(WithinFloatTolerance(ten, ParseReal("10.0001").value, none));
  // The bound itself is accepted: 10 and 10.5 differ by exactly 0.5.
  FloatTolerance absolute{true, false, ParseReal("0.5").value, {}};
  EXPECT_TRUE(WithinFloatTolerance(ten, ParseReal("10.5").value, absolute));
  EXPECT_FALSE(WithinFloatTolerance(ten, ParseReal("10.6").value, absolute));
  FloatTolerance relative{false, true, {}, ParseReal("0.1").value};
  EXPECT_TRUE(WithinFloatTolerance(ten, ParseReal("11").value, relative));
  EXPECT_FALSE(WithinFloatTolerance(ten, ParseReal("11.5").value, relative));
  // One satisfied tolerance is enough. For 10 and 11.9 the difference 1.9 is within 2 but beyond
  // 0.1 * 10 = 1; for 100 and 109 the difference 9 is beyond 2 but within 0.1 * 100 = 10.
  FloatTolerance both{true, true, ParseReal("2").value, ParseReal("0.1").value};
  EXPECT_TRUE(WithinFloatTolerance(ten, ParseReal("11.9").value, both));  // absolute only
  EXPECT_TRUE(WithinFloatTolerance(ParseReal("100").value, ParseReal("109").value, both));  // relative only
  // The relative bound is not scaled by the second value: 11 exceeds 0.1 * 100 = 10, yet would
  // pass against 0.1 * 111 = 11.1.
  EXPECT_FALSE(WithinFloatTolerance(ParseReal("100").value, ParseReal("111").value, both));
}

}  // namespace
}  // namespace judgekit::testing
