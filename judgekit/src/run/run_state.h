// The process-wide state of a run, in one record, so that a test can put all
// of it back with one call between runs in one process.
#pragma once

#include <string>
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
  // Counted down by StartUp, up by ShutDown: each works once, ShutDown only
  // after StartUp has begun.
  int startUpGuard = 0;
  // Set once the run has begun to end, so that RunCustomChecker lets the
  // platform's way of ending pass whatever it is.
  bool exitBegun = false;
  // The separator FormatReal writes. RunChecker only sets decimalPending:
  // the locale is looked up (about 100 microseconds) when a real is first
  // printed, and linecheck never prints one.
  char decimalChar = '.';
  bool decimalPending = false;
  // The flags the checker declared, and those the command line gave (name,
  // value text), in the order given.
  FlagDeclaration declaredFlags;
  std::vector<std::pair<std::string, std::string>> givenFlags;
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
