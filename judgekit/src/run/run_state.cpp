// The run's state and its reset.
#include "run/run_state.h"

#include <utility>

namespace judgekit {

RunState& ThisRun() {
  static RunState run;
  return run;
}

void RunState::Reset() {
  RunState fresh;
  fresh.convention = convention;
  *this = std::move(fresh);
}

}  // namespace judgekit
