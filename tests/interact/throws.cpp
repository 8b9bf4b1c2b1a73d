// An interactor that fails: it greets the solution, then throws. Its own
// failure is the jury's, a FAIL in every convention with interaction.
#include <stdexcept>

#include "judgekit/judgekit.h"

namespace {

void Greet() {
  judgekit::ToSolution.WriteLine("1 1");
  throw std::runtime_error("index beyond the game");
}

}  // namespace

int main(int argc, char** argv) { judgekit::RunInteractor(argc, argv, Greet); }
