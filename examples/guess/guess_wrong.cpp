// A wrong solution of the guessing game: a binary search that takes
// "higher" for "lower", so it runs away from the secret, out of the range or
// past the query limit.
#include <cstdint>
#include <iostream>
#include <string>

int main() {
  std::int64_t n, q;
  if (!(std::cin >> n >> q)) return 1;
  std::int64_t low = 1, high = n;
  for (;;) {
    std::int64_t x = low + (high - low) / 2;
    std::cout << "? " << x << std::endl;
    std::string reply;
    if (!(std::cin >> reply)) return 1;
    if (reply == "correct") return 0;
    if (reply == "lower") low = x + 1;
    else high = x - 1;
  }
}
