// measure [--stdout FILE] [--stderr FILE] [--stdin FILE] <runs> <program> [args...]:
// runs the program that many times with standard output and standard error
// to FILE (default /dev/null) and standard input from FILE (default the
// measurer's own), and prints
// "<median wall microseconds> <peak RSS KiB> <exit code of the last run>".
// A launcher of its own because a process's peak RSS survives exec: measured
// from a large parent it would report the parent's. Standard error goes to
// a file as the judges' sandboxes send it (CMS's reads it back from one):
// left on the caller's pipe, its reader woke on the same processor after
// every run that wrote to it, two context switches and about 85 us a run.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  const char* output = "/dev/null";
  const char* errors = "/dev/null";
  int first = 1;
  const char* input = nullptr;
  for (;;) {
    if (argc > first + 1 && std::strcmp(argv[first], "--stdout") == 0) output = argv[first + 1];
    else if (argc > first + 1 && std::strcmp(argv[first], "--stderr") == 0) errors = argv[first + 1];
    else if (argc > first + 1 && std::strcmp(argv[first], "--stdin") == 0) input = argv[first + 1];
    else break;
    first += 2;
  }
  if (argc < first + 2) return 2;
  int runs = std::atoi(argv[first]);
  char** command = argv + first + 1;
  std::vector<double> times;
  long peak = 0;
  int exitCode = 0;
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    pid_t child = ::fork();
    if (child == 0) {
      // Each file opened once (one given for both is shared, not cut
      // twice), and nothing left open past the three: a run that cannot
      // have them does not run.
      auto place = [](const char* name, int flags, int target) {
        int file = ::open(name, flags, 0644);
        if (file < 0 || ::dup2(file, target) < 0) ::_exit(127);
        if (file != target) ::close(file);
      };
      place(output, O_WRONLY | O_CREAT | O_TRUNC, 1);
      if (std::strcmp(errors, output) == 0) {
        if (::dup2(1, 2) < 0) ::_exit(127);
      } else {
        place(errors, O_WRONLY | O_CREAT | O_TRUNC, 2);
      }
      if (input != nullptr) place(input, O_RDONLY, 0);
      ::execv(command[0], command);
      ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    times.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) {
      std::fprintf(stderr, "%s did not run to an exit (status %d)\n", command[0], status);
      return 1;
    }
    exitCode = WEXITSTATUS(status);
    peak = std::max(peak, usage.ru_maxrss);
  }
  std::sort(times.begin(), times.end());
  std::printf("%.1f %ld %d\n", times[times.size() / 2], peak, exitCode);
  return 0;
}
