// Splitting one command-line string into arguments.
#include "platform/windows/command_line.h"

namespace judgekit {

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> arguments;
  // The text ends at its end or at its first zero byte.
  std::size_t length = commandLine.find('\0');
  if (length == std::string_view::npos) length = commandLine.size();
  auto isSeparator = [](unsigned char byte) { return byte >= 1 && byte <= 32; };
  std::size_t at = 0;
  bool first = true;
  for (;;) {
    // Separators, and pairs of double quotes where a word would begin.
    for (;;) {
      if (at < length && isSeparator(static_cast<unsigned char>(commandLine[at]))) ++at;
      else if (at + 1 < length && commandLine[at] == '"' && commandLine[at + 1] == '"') at += 2;
      else break;
    }
    if (at == length) break;
    std::string word;
    bool quoted = false;
    while (at < length) {
      char byte = commandLine[at];
      if (byte == '"') quoted = !quoted;
      else if (!quoted && isSeparator(static_cast<unsigned char>(byte))) break;
      else word += byte;
      ++at;
    }
    // Only a lone quote at the very end gives an empty word; it ends the list.
    if (word.empty()) break;
    if (!first) arguments.push_back(std::move(word));
    first = false;
  }
  return arguments;
}

}  // namespace judgekit
