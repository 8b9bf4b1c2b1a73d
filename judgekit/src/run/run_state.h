// The process-wide state of a run, in one record, so that a test can put all
// of it back with one call between runs in one process.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "judgekit/flags.h"

namespace judgekit {

struct Convention;
extern const Convention ClassicConvention;

struct RunState {
  // The classic convention's report settings: written by its start-up,
  // obeyed by its delivery and PrintColoured. Console mode while
  // reportFileName is empty, report mode otherwise.
  std::string reportFileName;
  bool xmlReport = false;
  // The package format's feedback directory: empty until the arguments name
  // it, and again once it has failed.
  std::string feedbackDirectory;
  // Every file the command line names for reading (input, output, answer),
  // and whether standard input is read too: set by the convention before it
  // opens anything, so that no file the run writes, however early it ends,
  // is one of them (OpenWrittenFile).
  std::vector<std::string> namesRead;
  bool readsStandardInput = false;
  // While the convention opens the streams, a missing output is only noted
  // here: the answer and the input are found out about first, since a fault
  // of the jury's outranks one of the contestant's.
  bool openingStreams = false;
  std::string missingOutput;
  // Counted down by StartUp, up by ShutDown: each works once, ShutDown only
  // after StartUp has begun.
  int startUpGuard = 0;
  // Set once a checker's run has begun (RunChecker, RunCustomChecker): an
  // exit that does not come through a verdict is then a FAIL.
  bool running = false;
  // Set once the run has begun to end, so that RunCustomChecker lets the
  // platform's way of ending pass whatever it is.
  bool exitBegun = false;
  // The separator FormatReal writes. RunChecker only sets decimalPending:
  // the locale is looked up (about 100 microseconds) when a real is first
  // printed with a separator: linecheck never prints one, and a whole number
  // (realcheck's "ok 42") has none.
  char decimalChar = '.';
  bool decimalPending = false;
  // The flags the checker declared, and those the command line gave (name,
  // value text), in the order given.
  FlagDeclaration declaredFlags;
  std::vector<std::pair<std::string, std::string>> givenFlags;
  // An interactor's stream to the solution, set by a convention with
  // interaction when it opens the streams.
  bool hasSolution = false;
  std::intptr_t toSolution = 0;
  // How a pass ends with the next pass's input, where the convention has passes.
  void (*deliverPass)(std::string_view nextInput, std::string_view comment) = nullptr;
  // The convention of this process: the classic one unless a choice object
  // linked into the program set another before main.
  const Convention* convention = &ClassicConvention;

  // Everything back as it was before the first run, but the convention: the
  // program chose that when it was linked, before main.
  void Reset();
};

// The one record of the process, made on first use: a choice object's
// initialiser, which may run before any other, sets its convention, and not
// every compiler initialises a record holding strings before all dynamic
// initialisers.
RunState& ThisRun();

}  // namespace judgekit
