// bench_integers <judgekit|fscanf|pointer> <file> [per]: sums the integers of
// a file that starts with their count (or, given per, the count of lines of
// per integers each: the pointer loop alone takes it), with judgekit's
// ReadInteger, with an fscanf loop, or with a hand-written pointer loop over
// the whole file mapped into memory (the floor: no checks, no blocks, no
// copy). Prints the sum, so that nothing is left out, and whether the count
// was met.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "judgekit/in_stream.h"

namespace {

std::int64_t WithReadInteger(const char* file, std::int64_t& count) {
  using namespace judgekit;
  InputStream.Open(file, RoleInput);
  count = InputStream.ReadInteger(0, INT64_MAX);
  std::int64_t sum = 0;
  for (std::int64_t i = 0; i < count; ++i) sum += InputStream.ReadInteger(INT64_MIN, INT64_MAX);
  return sum;
}

std::int64_t WithFscanf(const char* file, std::int64_t& count) {
  std::FILE* f = std::fopen(file, "rb");
  if (!f || std::fscanf(f, "%" SCNd64, &count) != 1) return 0;
  std::int64_t sum = 0, value = 0;
  for (std::int64_t i = 0; i < count && std::fscanf(f, "%" SCNd64, &value) == 1; ++i) sum += value;
  std::fclose(f);
  return sum;
}

std::int64_t WithPointerLoop(const char* file, std::int64_t& count, std::int64_t per) {
  // The file's bytes mapped from the page cache: nothing copied, nothing
  // checked. The file ends with a line end, which ends the last number.
  int descriptor = ::open(file, O_RDONLY);
  struct stat status {};
  if (descriptor < 0 || ::fstat(descriptor, &status) != 0 || status.st_size == 0) return 0;
  std::size_t size = static_cast<std::size_t>(status.st_size);
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, descriptor, 0);
  ::close(descriptor);
  if (mapped == MAP_FAILED) return 0;
  const char* p = static_cast<const char*>(mapped);
  auto next = [&p]() {
    while (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') ++p;
    bool negative = *p == '-';
    p += negative;
    std::uint64_t magnitude = 0;
    while (*p >= '0' && *p <= '9') magnitude = magnitude * 10 + static_cast<unsigned>(*p++ - '0');
    return static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
  };
  count = next() * per;
  std::int64_t sum = 0;
  for (std::int64_t i = 0; i < count; ++i) sum += next();
  ::munmap(mapped, size);
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 4 && std::strcmp(argv[1], "pointer") == 0)) return 2;
  std::int64_t count = 0, sum = 0;
  std::int64_t per = argc == 4 ? std::atoll(argv[3]) : 1;
  if (per < 1) return 2;
  if (std::strcmp(argv[1], "judgekit") == 0) sum = WithReadInteger(argv[2], count);
  else if (std::strcmp(argv[1], "fscanf") == 0) sum = WithFscanf(argv[2], count);
  else if (std::strcmp(argv[1], "pointer") == 0) sum = WithPointerLoop(argv[2], count, per);
  else return 2;
  std::printf("%" PRId64 " %" PRId64 "\n", count, sum);
  return 0;
}
