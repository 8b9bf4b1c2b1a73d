// tokencheck's in-place comparison, which passes long alike stretches by
// vector and plain decimals within the tolerance at once, against the same
// comparison taking every token on its own; on blocks of 256 bytes, where
// the vectors run and stretches meet the blocks' ends. The input is one file;
// its first byte says how the other is made from it (whitespace, letter
// case and digits changed) and its second which options compare them.
#include <cstdint>
#include <string>

#include "close_numbers.h"
#include "fuzz_support.h"
#include "judgekit/in_stream.h"
#include "judgekit/real_reading.h"
#include "recording_platform.h"
#include "streams/stream_internals.h"
#include "token_compare.h"
#include "tokens_packed.h"

using namespace judgekit;

namespace {

// The other file: each LF as CR LF (bit 0), a space before it (bit 1),
// spaces doubled (bit 2), every other letter in the other case (bit 3), the
// last digit of every other number one more (bit 4), one byte changed (bit 5);
// bit 6 swaps the files, bit 7 keeps the comparison to its portable passes.
// Without bit 7, an input of odd length keeps the pass of packed tokens to
// its AVX2 instance, where the processor has AVX-512 too.
std::string Transformed(unsigned control, const std::string& content) {
  std::string other;
  bool flip = false;
  for (std::size_t at = 0; at < content.size(); ++at) {
    char byte = content[at];
    bool lastDigit = byte >= '0' && byte <= '8' && (at + 1 == content.size() || content[at + 1] < '0' ||
                                                    content[at + 1] > '9');
    if (byte == '\n') {
      if (control & 2) other += ' ';
      other += control & 1 ? "\r\n" : "\n";
    } else if (byte == ' ' && (control & 4)) {
      other += "  ";
    } else if ((control & 8) && ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z') && (flip = !flip)) {
      other += static_cast<char>(byte ^ 0x20);
    } else if ((control & 16) && lastDigit && (flip = !flip)) {
      other += static_cast<char>(byte + 1);
    } else {
      other += byte;
    }
  }
  if ((control & 32) && !other.empty()) other[(control * 7919u) % other.size()] ^= 1;
  return other;
}

tokencheck::TokenOptions Options;
void Fast() { tokencheck::CompareTokens(Options); }
void OneByOne() { tokencheck::CompareTokensOneByOne(Options); }

struct Outcome {
  int code;
  std::string standardOutput;
};

Outcome Run(void (*routine)(), const std::string& output, const std::string& answer) {
  testing::ResetLibrary();
  OutputStream.Open(output, RoleOutput);
  AnswerStream.Open(answer, RoleAnswer);
  int code = testing::RunToExit(routine);
  return {code, testing::Recorded.standardOutput};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static_assert(BlockSize == 256, "build this target with blocks of 256 bytes");
  if (size < 2) return 0;
  const unsigned control = data[0], settings = data[1];
  std::string content(reinterpret_cast<const char*>(data) + 2, size - 2);
  std::string answerBytes = content, outputBytes;
  // Where a byte 0xFF stands, the output is what comes before it and the
  // answer what follows, as they are: numbers apart by a carry or near the
  // tolerance's bound, which no transformation makes.
  if (std::size_t cut = content.find('\xff'); cut != std::string::npos) {
    outputBytes = content.substr(0, cut);
    answerBytes = content.substr(cut + 1);
  } else {
    outputBytes = Transformed(control, content);
  }
  if (control & 64) std::swap(answerBytes, outputBytes);
  static const char* const Tolerances[] = {"0", "1e-6", "0.5", "1"};
  Options = tokencheck::TokenOptions{(settings & 1) != 0, (settings & 2) != 0, (settings & 4) != 0,
                                     (settings & 8) != 0, ParseReal(Tolerances[(settings >> 4) & 3]).value,
                                     ParseReal(Tolerances[(settings >> 6) & 3]).value};
  std::string output = fuzzing::ScratchPath("output"), answer = fuzzing::ScratchPath("answer");
  fuzzing::WriteWhole(output, outputBytes);
  fuzzing::WriteWhole(answer, answerBytes);
  Outcome expected = Run(OneByOne, output, answer);
  tokencheck::WideVectorsAllowed = tokencheck::CloseNumbersAvx512Allowed = (control & 128) == 0;
  tokencheck::Avx512Allowed = size % 2 == 0;
  Outcome got = Run(Fast, output, answer);
  tokencheck::WideVectorsAllowed = tokencheck::CloseNumbersAvx512Allowed = tokencheck::Avx512Allowed = true;
  FUZZ_CHECK(got.code == expected.code && got.standardOutput == expected.standardOutput,
             "token comparison: %s\ntoken by token: %s", got.standardOutput.c_str(),
             expected.standardOutput.c_str());
  return 0;
}
