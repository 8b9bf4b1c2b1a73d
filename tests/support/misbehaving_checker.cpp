// A custom checker that misbehaves as the output's first token says, so that
// the end-to-end tables see what the library makes of a checker's own faults
// in every convention: "exit" calls std::exit(0) without a verdict, "memory"
// uses up all memory and lets the last std::bad_alloc escape; anything else
// is accepted.
#include <cstdlib>
#include <new>
#include <string>

#include "judgekit/judgekit.h"

namespace {

// Every block taken is kept, chained through its first bytes, so that nothing
// is given back when the exception unwinds.
void* Kept = nullptr;

[[noreturn]] void UseUpMemory() {
  for (std::size_t size = std::size_t{1} << 20; size >= sizeof(void*); size /= 4) {
    for (;;) {
      void* block = ::operator new(size, std::nothrow);
      if (block == nullptr) break;
      *static_cast<void**>(block) = Kept;
      Kept = block;
    }
  }
  throw std::bad_alloc();
}

void Misbehave() {
  using namespace judgekit;
  std::string token = OutputStream.ReadToken(BlankSet, BlankSet);
  if (token == "exit") std::exit(0);
  if (token == "memory") UseUpMemory();
  Finish(VerdictOk, "behaved");
}

}  // namespace

int main(int argc, char** argv) { judgekit::RunCustomChecker(argc, argv, Misbehave); }
