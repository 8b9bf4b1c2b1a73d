// Start-up's internals, visible to tests that run several start-ups in one
// process.
#pragma once

#include <string_view>

namespace judgekit {

// Counted down by StartUp, up by ShutDown.
extern int StartUpGuard;

// True when the argument, with a-z folded to upper case, is "-XMLOUT".
bool IsXmlSwitch(std::string_view argument);

}  // namespace judgekit
