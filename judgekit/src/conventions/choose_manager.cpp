// Linked into a program beside its main, never into the library: makes the
// program speak the manager convention, an interactor's. It runs before main,
// after the run's state, with the classic default, was set at compile time.
#include "conventions/convention.h"
#include "run/run_state.h"

namespace {

struct Choice {
  Choice() { judgekit::ThisRun().convention = &judgekit::CmsManagerConvention; }
} Chosen;

}  // namespace
