// The stream to the solution as the conventions with interaction see it.
#pragma once

namespace judgekit {

// Hands what is buffered for the solution to it, ignoring a reader that is
// gone: called once the verdict is settled, which nothing may change.
void FlushToSolutionQuietly();

}  // namespace judgekit
