// Calling conventions: how a judge hands a checker its three files and reads
// its verdict. Everything else (the main routine, the streams, blame by role,
// every comment) is the same under each; a program speaks exactly one,
// chosen when it is linked (see conventions/choose_*.cpp), and each lives
// whole in a file of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "judgekit/verdicts.h"
#include "run/comment_pieces.h"

namespace judgekit {

struct Convention {
  std::string_view name;
  // Reads the arguments (and standard input, where the convention puts the
  // output there) and opens the three streams, or ends the run through Finish.
  void (*openStreams)();
  // Delivers a verdict Finish has settled (0..4, trailing data already
  // found) and ends the process. A convention that does not deliver the
  // comment does not build it either.
  void (*deliver)(Verdict verdict, CommentPieces comment);
  // Delivers a score in [0, 1] and ends the process.
  void (*deliverScore)(double score, std::string_view comment);
  // The output is a file named on the command line, which a solution may
  // have made a link to the answer: the output being the answer file is then
  // a FAIL. The package format's output is standard input, which judges
  // make the answer file themselves to check it (the answer against itself).
  bool outputIsNamed;
  // How a judge error ends when not even its delivery can be built (memory
  // exhausted): this exit code, the comment on standard error when set.
  int judgeErrorCode;
  bool judgeErrorOnStandardError;
};

extern const Convention ClassicConvention;
extern const Convention PackageConvention;
extern const Convention CmsConvention;
// The conventions with interaction, for interactors (RunInteractor).
extern const Convention PackageInteractiveConvention;
extern const Convention CmsManagerConvention;
// An input validator's twins of the classic and the package conventions:
// RunValidator puts the one for the program's convention in its place.
extern const Convention ValidatorCommonConvention;
extern const Convention ValidatorPackageConvention;

// True when the argument, with a-z folded to upper case, is "-XMLOUT": the
// classic convention's fifth argument.
bool IsXmlSwitch(std::string_view argument);

// What every convention may use (run/verdicts.cpp).

// The console word of a verdict 0..4, with its trailing blank.
std::string_view VerdictWord(Verdict verdict);
// The console attribute the word is shown in.
std::uint16_t VerdictAttribute(Verdict verdict);

// A score as the shortest decimal text that reads back to it, with a full
// stop whatever the locale: judges parse it as a number.
std::string ScoreText(double score);

// Text on standard error, unbuffered; errors are ignored.
void WriteStandardError(std::string_view text);

// A comment as the jury's messages show it (judgemessage.txt, standard
// error): bytes 0 to 31 and 127, which a terminal would act on, as '.'.
std::string JuryText(std::string_view comment);

}  // namespace judgekit
