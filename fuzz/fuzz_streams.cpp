// The streams, built with blocks of a few bytes so that every line, token,
// CR LF and byte 26 meets a block boundary, against a model that holds the
// whole file in one block; and the in-place line comparison against the
// line-by-line reference on the same small blocks.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "judgekit/in_stream.h"
#include "line_compare_check.h"
#include "recording_platform.h"
#include "streams/stream_internals.h"

using namespace judgekit;

namespace {

// The stream's reading operations over a string, whole.
struct ModelStream {
  std::string data;  // up to the first byte 26
  std::size_t at = 0;

  unsigned char Current() const {
    return at < data.size() ? static_cast<unsigned char>(data[at]) : EndMarker;
  }
  void Advance() {
    if (at < data.size()) ++at;
  }
  bool AtEnd() const { return at >= data.size(); }
  bool AtEndAfterBlanks() {
    while (BlankSet.Contains(Current())) Advance();
    return AtEnd();
  }
  void SkipLine() {
    while (!LineEndSet.Contains(Current())) Advance();
    if (Current() == 13) Advance();
    if (Current() == 10) Advance();
  }
  // False when the read would fault at the end.
  bool ReadToken(CharSet skip, CharSet stop, std::string& token) {
    while (skip.Contains(Current())) Advance();
    if (AtEnd() && !stop.Contains(EndMarker)) return false;
    token.clear();
    while (!AtEnd() && !stop.Contains(Current())) token += static_cast<char>(data[at++]);
    return true;
  }
};

struct TokenSets {
  CharSet skip, stop;
};
const TokenSets Sets[] = {
    {MakeCharSet({' '}), MakeCharSet({' '})},
    {MakeCharSet({9, 10, 13, 32}), MakeCharSet({9, 10, 13, 26, 32})},
    {MakeCharSet({}), MakeCharSet({'a', 26})},
    {MakeCharSet({'\n'}), MakeCharSet({'\r'})},
};

// Runs a fault-free operation or notes that the run ended.
template <typename Body>
bool Survives(Body body) {
  try {
    body();
    return true;
  } catch (const testing::RecordedExit&) {
    return false;
  }
}

void CheckStream(const std::string& operations, const std::string& content) {
  std::string path = fuzzing::ScratchPath("stream");
  fuzzing::WriteWhole(path, content);
  testing::ResetLibrary();
  InStream& stream = InputStream;
  stream.Open(path, RoleInput);
  ModelStream model{content.substr(0, content.find('\x1a'))};

  for (unsigned char op : operations) {
    switch (op % 6) {
      case 0: {
        std::string line = stream.ReadLine();
        std::string expected;
        model.ReadToken(MakeCharSet({}), LineEndSet, expected);
        model.SkipLine();
        FUZZ_CHECK(line == expected, "ReadLine");
        break;
      }
      case 1: {
        const TokenSets& sets = Sets[(op / 6) % 4];
        std::string token, expected;
        bool survived = Survives([&] { token = stream.ReadToken(sets.skip, sets.stop); });
        bool modelSurvived = model.ReadToken(sets.skip, sets.stop, expected);
        FUZZ_CHECK(survived == modelSurvived, "ReadToken fault");
        if (!survived) return;
        FUZZ_CHECK(token == expected, "ReadToken");
        break;
      }
      case 2: FUZZ_CHECK(stream.AtEndAfterBlanks() == model.AtEndAfterBlanks(), "AtEndAfterBlanks"); break;
      case 3: {
        unsigned char expected = model.Current();
        model.Advance();
        FUZZ_CHECK(stream.Take() == expected, "Take");
        break;
      }
      case 4:
        stream.SkipLine();
        model.SkipLine();
        break;
      default: break;
    }
    FUZZ_CHECK(stream.Current() == model.Current(), "Current after op %u", op % 6);
    FUZZ_CHECK(stream.AtEnd() == model.AtEnd(), "AtEnd");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static_assert(BlockSize < 8, "build this target with blocks of a few bytes");
  std::string input(reinterpret_cast<const char*>(data), size);
  if (input.empty()) return 0;
  // First byte: how many operation bytes follow; the rest is the file.
  std::size_t count = static_cast<unsigned char>(input[0]) % 32;
  std::string operations = input.substr(1, count);
  std::string content = input.size() > 1 + count ? input.substr(1 + count) : "";
  CheckStream(operations, content);

  // The same bytes as an output and an answer: split at a 0xFF byte, or in
  // half, and let the two halves differ only where the input makes them.
  std::size_t split = content.find('\xff');
  std::string outputBytes =
      split == std::string::npos ? content.substr(0, content.size() / 2) : content.substr(0, split);
  std::string answerBytes =
      split == std::string::npos ? content.substr(content.size() / 2) : content.substr(split + 1);
  fuzzing::CheckLineComparison(outputBytes, answerBytes);
  fuzzing::CheckLineComparison(content, operations + content);
  testing::ResetLibrary();
  return 0;
}
