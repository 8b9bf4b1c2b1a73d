// The run's state and its reset.
#include "run/run_state.h"

#include <utility>

namespace judgekit {

constinit RunState ThisRun;

void RunState::Reset() {
  RunState fresh;
  fresh.convention = convention;
  *this = std::move(fresh);
}

}  // namespace judgekit
