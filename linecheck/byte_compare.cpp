#include "byte_compare.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "judgekit/in_stream.h"
#include "judgekit/verdicts.h"

namespace linecheck {

using judgekit::InStream;

namespace {

// A byte as a comment names it: the blanks and line ends by name, since
// they are what this comparison is about, other bytes quoted or in hex.
std::string Described(unsigned char byte, bool atEnd) {
  if (atEnd) return "end of file";
  switch (byte) {
    case 9: return "tab";
    case 10: return "LF";
    case 13: return "CR";
    case 32: return "space";
  }
  if (byte < 32 || byte >= 127) {
    const char digits[] = "0123456789ABCDEF";
    return std::string("byte 0x") + digits[byte >> 4] + digits[byte & 15];
  }
  return std::string("\"") + static_cast<char>(byte) + '"';
}

}  // namespace

void CompareBytes() {
  InStream& output = judgekit::OutputStream;
  InStream& answer = judgekit::AnswerStream;
  // 64 bits: a file of 5 GiB of LFs has more lines than 2^31.
  std::uint64_t line = 1, column = 1;
  for (;;) {
    auto out = output.Available();
    auto ans = answer.Available();
    std::size_t common = out.size() < ans.size() ? out.size() : ans.size();
    std::size_t i = 0;
    while (i < common && out[i] == ans[i] && out[i] != judgekit::EndMarker) {
      if (out[i] == 10) {
        ++line;
        column = 1;
      } else {
        ++column;
      }
      ++i;
    }
    if (i < common) {
      if (out[i] == ans[i]) judgekit::Finish(judgekit::VerdictOk, "Ok");  // both at their end
      output.Skip(static_cast<std::uint32_t>(i));
      answer.Skip(static_cast<std::uint32_t>(i));
      break;
    }
    // The shorter span is used up: its stream loads the next block.
    output.Skip(static_cast<std::uint32_t>(i));
    answer.Skip(static_cast<std::uint32_t>(i));
    if (output.AtEnd() && answer.AtEnd()) judgekit::Finish(judgekit::VerdictOk, "Ok");
  }
  judgekit::Finish(judgekit::VerdictWrongAnswer,
                   "Line " + std::to_string(line) + ", byte " + std::to_string(column) +
                       " - expected: " + Described(answer.Current(), answer.AtEnd()) +
                       ", found: " + Described(output.Current(), output.AtEnd()));
}

}  // namespace linecheck
