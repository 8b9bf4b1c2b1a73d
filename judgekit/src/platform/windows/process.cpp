// Windows process: the command line as one string, and exit.
#include <windows.h>

#include <vector>

#include "platform/windows/command_line.h"
#include "platform/platform.h"

namespace judgekit::platform {
namespace {

std::vector<std::string> Arguments;

}  // namespace

void InitProcess(int, char**) {
  // No message boxes: a checker runs unattended, and a critical error must
  // not wait for a click.
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  // The C run-time's argv has its own quoting rules; the checkers split the
  // command line by theirs.
  Arguments = SplitCommandLine(::GetCommandLineA());
}

int ArgumentCount() { return static_cast<int>(Arguments.size()); }

std::string Argument(int index) { return Arguments[static_cast<std::size_t>(index - 1)]; }

void ExitImmediately(int exitCode) { ::ExitProcess(static_cast<UINT>(exitCode)); }

}  // namespace judgekit::platform
