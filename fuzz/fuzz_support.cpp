#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <set>

namespace judgekit::fuzzing {

namespace {

// Never destroyed: the exit handler that removes the files runs after
// static destructors may have.
std::set<std::string>& Scratches() {
  static std::set<std::string>* paths = new std::set<std::string>;
  return *paths;
}

void RemoveScratches() {
  for (const std::string& path : Scratches()) std::remove(path.c_str());
}

}  // namespace

std::string ScratchPath(const char* name) {
  // In memory where the system offers it: the targets write files on every run.
  static const std::string directory = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  static const bool cleanup = (std::atexit(RemoveScratches), true);
  (void)cleanup;
  std::string path = directory + "/judgekit-fuzz-" + std::to_string(::getpid()) + "-" + name;
  Scratches().insert(path);
  return path;
}

void WriteWhole(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  FUZZ_CHECK(out.good(), "cannot write %s", path.c_str());
}

}  // namespace judgekit::fuzzing
