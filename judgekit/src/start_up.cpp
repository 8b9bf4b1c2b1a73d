// Start-up from the command line, ShutDown, the exit sequence and the skeleton
// every checker runs in.
#include "judgekit/start_up.h"

#include <exception>
#include <new>

#include "judgekit/in_stream.h"
#include "judgekit/real80.h"
#include "real_digits.h"
#include "judgekit/verdicts.h"
#include "platform/platform.h"
#include "start_up_internals.h"

namespace judgekit {

// Counted down by StartUp, up by ShutDown: each works once, ShutDown only
// after StartUp has begun.
int StartUpGuard = 0;

bool IsXmlSwitch(std::string_view argument) {
  constexpr std::string_view Switch = "-XMLOUT";
  if (argument.size() != Switch.size()) return false;
  for (std::size_t i = 0; i < Switch.size(); ++i) {
    unsigned char byte = static_cast<unsigned char>(argument[i]);
    if (byte >= 'a' && byte <= 'z') byte = static_cast<unsigned char>(byte - 'a' + 'A');
    if (byte != static_cast<unsigned char>(Switch[i])) return false;
  }
  return true;
}

void StartUp() {
  if (StartUpGuard-- != 0) return;
  int count = platform::ArgumentCount();
  // Decided before any argument is looked at: the usage always goes to the console.
  if (count < 3 || count > 5) Finish(VerdictFail, UsageComment);
  if (count == 4) {
    ReportFileName = platform::Argument(4);
    XmlReport = false;
  } else if (count == 5) {
    if (!IsXmlSwitch(platform::Argument(5))) Finish(VerdictFail, UsageComment);
    ReportFileName = platform::Argument(4);
    XmlReport = true;
  } else {
    ReportFileName.clear();
    XmlReport = false;
  }
  InputStream.Open(platform::Argument(1), RoleInput);
  OutputStream.Open(platform::Argument(2), RoleOutput);
  AnswerStream.Open(platform::Argument(3), RoleAnswer);
}

void ShutDown() {
  if (++StartUpGuard != 0) return;
  std::string().swap(ReportFileName);
  std::string().swap(InputStream.name);
  std::string().swap(OutputStream.name);
  std::string().swap(AnswerStream.name);
}

void ExitSequence(int exitCode) {
  ShutDown();
  platform::EndProcess(exitCode);
}

namespace {

[[noreturn]] void UnhandledFailure(std::string_view failure, std::string_view message) {
  std::string text = "Unhandled failure: ";
  text += failure;
  text += "\r\nMessage: ";
  text += message;
  text += "\r\n\r\n";
  platform::WriteStandardOutput(text);
  platform::EndProcess(1);
}

}  // namespace

void RunChecker(int argc, char** argv, void (*mainRoutine)()) {
  platform::InitProcess(argc, argv);
  SetRealMode();
  LocaleDecimalPending = true;  // looked up when a real is first printed
  try {
    StartUp();
    mainRoutine();
    // A main routine that falls through has lost its verdict.
    Finish(VerdictFail, "Checker ended without a verdict");
  } catch (const std::bad_alloc& failure) {
    UnhandledFailure("out of memory", failure.what());
  } catch (const std::exception& failure) {
    UnhandledFailure("exception", failure.what());
  }
}

}  // namespace judgekit
