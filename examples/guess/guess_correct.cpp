// A correct solution of the guessing game: binary search, at most 60 queries
// for n up to 10^18.
#include <cstdint>
#include <iostream>
#include <string>

int main() {
  std::int64_t n, q;
  if (!(std::cin >> n >> q)) return 1;
  std::int64_t low = 1, high = n;
  while (low <= high) {
    std::int64_t x = low + (high - low) / 2;
    std::cout << "? " << x << std::endl;  // endl flushes: the interactor waits for the line
    std::string reply;
    if (!(std::cin >> reply)) return 1;
    if (reply == "correct") return 0;
    if (reply == "higher") low = x + 1;
    else high = x - 1;
  }
  return 1;
}
