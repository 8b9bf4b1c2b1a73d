#include <gtest/gtest.h>

#include "platform/windows/command_line.h"

namespace judgekit {
namespace {

using Words = std::vector<std::string>;

TEST(SplitCommandLine, Table) {
  struct Row {
    std::string line;
    Words arguments;
  };
  const Row rows[] = {
      {"", {}},
      {"prog", {}},
      {"prog a b c", {"a", "b", "c"}},
      {"  prog\t\ta \x01\x1f b  ", {"a", "b"}},
      {"prog \"my file.txt\" out", {"my file.txt", "out"}},
      {"\"C:\\Program Files\\check.exe\" in", {"in"}},
      {"prog a\"b c\"d e", {"ab cd", "e"}},
      {"prog \"\" a", {"a"}},  // a pair of quotes is no argument
      {"prog \"\"\"\" a \"\"", {"a"}},
      {"prog \"\"a", {"a"}},
      {"prog a\"\"b", {"ab"}},  // inside a word the pair joins nothing
      {"prog \"unterminated  text", {"unterminated  text"}},
      {"prog a \"", {"a"}},  // a lone quote at the end ends the list
      {"prog a \"\"\"", {"a"}},
      {"prog C:\\dir\\ \\\"x", {"C:\\dir\\", "\\x"}},  // backslash is ordinary
      {"prog \" \"", {" "}},
      {std::string("prog a\0b c", 10), {"a"}},  // the text ends at a zero byte
      {"\" prog", {}},
      {"prog \xe9\xff", {"\xe9\xff"}},
  };
  for (const Row& row : rows)
    EXPECT_EQ(SplitCommandLine(row.line), row.arguments) << ::testing::PrintToString(row.line);
}

}  // namespace
}  // namespace judgekit
