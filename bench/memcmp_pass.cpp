// memcmp_pass a b: exit 0 when the two files are identical, 1 otherwise.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr std::size_t Block = 1 << 20;
unsigned char First[Block], Second[Block];

std::size_t ReadFull(int fd, unsigned char* buffer) {
  std::size_t got = 0;
  while (got < Block) {
    ssize_t n = ::read(fd, buffer + got, Block - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  int a = ::open(argv[1], O_RDONLY), b = ::open(argv[2], O_RDONLY);
  if (a < 0 || b < 0) return 2;
  for (;;) {
    std::size_t n = ReadFull(a, First), m = ReadFull(b, Second);
    if (n != m || std::memcmp(First, Second, n) != 0) return 1;
    if (n == 0) return 0;
  }
}
