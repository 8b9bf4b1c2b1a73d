// Linked into a program beside its main, never into the library: makes the
// program speak the cms convention. It runs before main, after the classic
// default was set at compile time.
#include "conventions/convention.h"

namespace {

struct Choice {
  Choice() { judgekit::ProcessConvention = &judgekit::CmsConvention; }
} Chosen;

}  // namespace
