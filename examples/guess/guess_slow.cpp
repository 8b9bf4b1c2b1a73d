// A too-slow solution of the guessing game: right, but it asks 1, 2, 3, ...
// in turn, so on a large n with a large query limit it runs out of time.
#include <cstdint>
#include <iostream>
#include <string>

int main() {
  std::int64_t n, q;
  if (!(std::cin >> n >> q)) return 1;
  for (std::int64_t x = 1; x <= n; ++x) {
    std::cout << "? " << x << std::endl;
    std::string reply;
    if (!(std::cin >> reply)) return 1;
    if (reply == "correct") return 0;
  }
  return 1;
}
