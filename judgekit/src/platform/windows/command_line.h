// Splitting a command line handed over as one string into arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace judgekit {

// Separators are bytes 1..32; double quotes group (and are dropped); there is
// no escape character. The text ends at its end or its first zero byte. The
// first word (the program) is dropped; an empty word ends the list.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

}  // namespace judgekit
