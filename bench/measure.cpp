// measure <runs> <program> [args...]: runs the program that many times with
// standard output to /dev/null and prints "<median wall microseconds> <peak
// RSS KiB>". A launcher of its own because a process's peak RSS survives
// exec: measured from a large parent it would report the parent's.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  int runs = std::atoi(argv[1]);
  std::vector<double> times;
  long peak = 0;
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    pid_t child = ::fork();
    if (child == 0) {
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::execv(argv[2], argv + 2);
      ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "%s failed with status %d\n", argv[2], status);
      return 1;
    }
    peak = std::max(peak, usage.ru_maxrss);
  }
  std::sort(times.begin(), times.end());
  std::printf("%.1f %ld\n", times[times.size() / 2], peak);
  return 0;
}
