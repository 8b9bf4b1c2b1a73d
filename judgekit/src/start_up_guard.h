// The start-up guard, visible to tests that run several start-ups in one process.
#pragma once

namespace judgekit {
extern int StartUpGuard;
}
