// Calling conventions: how a judge hands a checker its three files and reads
// its verdict. Everything else (the main routine, the streams, blame by role,
// every comment) is the same under each; a program speaks exactly one,
// chosen when it is linked (see conventions/choose_*.cpp).
#pragma once

#include <string>
#include <string_view>

#include "judgekit/verdicts.h"

namespace judgekit {

struct Convention {
  std::string_view name;
  // Reads the arguments (and standard input, where the convention puts the
  // output there) and opens the three streams, or ends the run through Finish.
  void (*openStreams)();
  // Delivers a verdict Finish has settled (0..4, trailing data already
  // found) and ends the process.
  void (*deliver)(Verdict verdict, std::string_view comment);
  // Delivers a score in [0, 1] and ends the process.
  void (*deliverScore)(double score, std::string_view comment);
};

extern const Convention ClassicConvention;
extern const Convention PackageConvention;
extern const Convention CmsConvention;

// The convention of this process: the classic one unless a choice object
// linked into the program set another before main.
extern const Convention* ProcessConvention;

// The classic convention's two halves, beside the code they grew from.
void OpenClassicStreams();                                                    // start_up.cpp
[[noreturn]] void DeliverClassic(Verdict verdict, std::string_view comment);  // verdicts.cpp

// The console word of a verdict 0..4, with its trailing blank.
std::string_view VerdictWord(Verdict verdict);

// A score as the shortest decimal text that reads back to it, with a full
// stop whatever the locale: judges parse it as a number.
std::string ScoreText(double score);

// Text on standard error, unbuffered; errors are ignored.
void WriteStandardError(std::string_view text);

}  // namespace judgekit
