// Standard output, shared by the console and the exit on Windows.
#pragma once

namespace judgekit::platform {

// Hands everything buffered for standard output to the system.
void FlushStandardOutput();

}  // namespace judgekit::platform
