// Both checkers end to end, through the same skeleton the programs run,
// on arbitrary output and answer files, in every report mode.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_support.h"
#include "judgekit/start_up.h"
#include "line_compare.h"
#include "real_compare.h"
#include "recording_platform.h"

using namespace judgekit;

namespace {

// Binary mode keeps each CR LF as written, for the checks that count them. A file that cannot be
// opened reads as empty, which fails the report checks.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t Count(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

// Indexed by the exit code, so the order matters, and the range check on the code must come before
// the lookup.
const char* const Words[] = {"ok ", "wrong answer ", "wrong output format ", "FAIL "};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  unsigned char control = data[0];
  std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  // The first 0xff byte separates output from answer. Without one both files get the same bytes,
  // which exercises the equal case.
  std::size_t split = rest.find('\xff');
  std::string output = split == std::string::npos ? rest : rest.substr(0, split);
  std::string answer = split == std::string::npos ? rest : rest.substr(split + 1);

  std::string input = fuzzing::ScratchPath("in"), outputPath = fuzzing::ScratchPath("out"),
              answerPath = fuzzing::ScratchPath("ans"), report = fuzzing::ScratchPath("report");
  fuzzing::WriteWhole(input, "");
  fuzzing::WriteWhole(outputPath, output);
  fuzzing::WriteWhole(answerPath, answer);
  // A report left by an earlier input must not pass for this run's.
  std::remove(report.c_str());

  // The remainder picks the mode and the quotient's parity the checker, so all six combinations
  // occur: control 4 gives mode 1 and, as 4 / 3 is odd, CompareReals.
  int mode = control % 3;  // console, plain report, XML report
  testing::ResetLibrary();
  testing::Recorded.arguments = {input, outputPath, answerPath};
  if (mode >= 1) testing::Recorded.arguments.push_back(report);
  if (mode == 2) testing::Recorded.arguments.push_back("-xmlout");
  void (*compareReals)() = realcheck::CompareReals;  // the classic form, without flags
  void (*routine)() = (control / 3) % 2 ? compareReals : linecheck::CompareLines;
  int code = testing::RunToExit([&] { RunChecker(0, nullptr, routine); });
  const std::string& out = testing::Recorded.standardOutput;

  FUZZ_CHECK(code >= 0 && code <= 3, "exit code %d", code);
  if (mode == 0) {
    FUZZ_CHECK(out.rfind(Words[code], 0) == 0, "exit code %d with %s", code, out.c_str());
    FUZZ_CHECK(out.size() >= 2 && out.compare(out.size() - 2, 2, "\r\n") == 0);
  } else {
    // With a report only 0 and 3 are accepted as exit codes, and standard output holds just a line
    // end.
    FUZZ_CHECK(code == 0 || code == 3, "report mode exit code %d", code);
    FUZZ_CHECK(out == "\r\n", "report mode wrote %s", out.c_str());
    std::string written = ReadWhole(report);
    if (mode == 1) {
      FUZZ_CHECK(Count(written, "\r\n") == 3 && written.size() >= 2 &&
                     written.compare(written.size() - 2, 2, "\r\n") == 0,
                 "plain report of %zu lines", Count(written, "\r\n"));
      // Three CR LF pairs are already established, so a total of three of each byte leaves no CR
      // or LF outside a pair.
      FUZZ_CHECK(Count(written, "\n") == 3 && Count(written, "\r") == 3,
                 "stray line ends in the plain report");
      FUZZ_CHECK(written.rfind(".Judgekit Result Number = ", 0) == 0);
    } else {
      // The 11 bytes are the nine of the closing tag plus CR LF.
      FUZZ_CHECK(written.rfind("<result outcome = \"", 0) == 0 && written.size() >= 11 &&
                 written.compare(written.size() - 11, 11, "</result>\r\n") == 0);
      // Stops two bytes short, since the final CR LF lies below 32 and would fail the range check.
      for (std::size_t i = 0; i + 2 < written.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(written[i]);
        FUZZ_CHECK(byte >= 32 && byte <= 127, "byte %d in the XML report", byte);
      }
    }
  }
  // Inputs share one process, so the state is reset again for the next; out refers into Recorded
  // and is not read after this.
  testing::ResetLibrary();
  return 0;
}
