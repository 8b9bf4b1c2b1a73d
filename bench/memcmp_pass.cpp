// memcmp_pass a b: exit 0 when the two files are identical, 1 otherwise.
// Both files are read to their ends even once they differ, so that pairs
// that are equal only as lines (other line ends, trailing spaces) have a
// floor that reads every byte a checker must read.
// memcmp_pass a: reads the one file in the same blocks and does nothing
// else, exit 0: the floor of a program that reads one file (a validator).
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr std::size_t Block = 1 << 20;
alignas(4096) unsigned char First[Block];
alignas(4096) unsigned char Second[Block];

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
  if (argc == 2) {
    int a = ::open(argv[1], O_RDONLY);
    if (a < 0) return 2;
    while (ReadFull(a, First) != 0) {
    }
    return 0;
  }
  if (argc != 3) return 2;
  int a = ::open(argv[1], O_RDONLY), b = ::open(argv[2], O_RDONLY);
  if (a < 0 || b < 0) return 2;
  bool same = true;
  for (;;) {
    std::size_t n = ReadFull(a, First), m = ReadFull(b, Second);
    std::size_t common = n < m ? n : m;
    if (n != m || std::memcmp(First, Second, common) != 0) same = false;
    if (n == 0 && m == 0) return same ? 0 : 1;
  }
}
