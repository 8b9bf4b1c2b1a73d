// The command-line splitter on arbitrary strings.
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/windows/command_line.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact-size copy, so that a read past the end is caught.
  std::unique_ptr<char[]> copy(new char[size == 0 ? 1 : size]);
  if (size > 0) std::memcpy(copy.get(), data, size);
  std::string_view line(copy.get(), size);
  std::vector<std::string> arguments = judgekit::SplitCommandLine(line);
  std::size_t total = 0;
  for (const std::string& argument : arguments) {
    FUZZ_CHECK(!argument.empty(), "an empty argument");
    FUZZ_CHECK(argument.find('"') == std::string::npos, "a double quote in an argument");
    FUZZ_CHECK(argument.find('\0') == std::string::npos, "a zero byte in an argument");
    total += argument.size();
  }
  FUZZ_CHECK(total <= size, "more argument bytes than the line holds");
  return 0;
}
