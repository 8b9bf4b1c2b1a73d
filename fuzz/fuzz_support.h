// Shared by the fuzz targets: a property that fails aborts the run, so that
// libFuzzer records the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(condition, ...)                                                           \
  do {                                                                                       \
    if (!(condition)) {                                                                      \
      std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      std::fprintf(stderr, "" __VA_ARGS__);                                                  \
      std::fprintf(stderr, "\n");                                                            \
      std::abort();                                                                          \
    }                                                                                        \
  } while (0)

namespace judgekit::fuzzing {

// A scratch file name of this process's own.
std::string ScratchPath(const char* name);
void WriteWhole(const std::string& path, const std::string& bytes);

}  // namespace judgekit::fuzzing
