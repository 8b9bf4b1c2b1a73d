// The readers for custom checkers, end to end in every convention: a small
// checker built on every reader runs a chosen sequence of them, strict or
// loose, on arbitrary output and answer files; a model that holds the whole
// file gives the verdict and comment it must end with, and the exit code must
// be one of the convention's.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "conventions/cms_message.h"
#include "conventions/convention.h"
#include "fuzz_support.h"
#include "judgekit/comments.h"
#include "judgekit/in_stream.h"
#include "judgekit/real_reading.h"
#include "judgekit/start_up.h"
#include "recording_platform.h"
#include "run/run_state.h"
#include "streams/integers_ahead.h"

using namespace judgekit;

namespace {

// Turns the input into a sequence of reader steps and two file texts, then runs the steps twice:
// through the library's streams inside RunCustomChecker, and through Model over plain strings.
// Both sides walk the same Plan and StrictOutput, which must be set before either runs, so a
// change to a step in Checker needs its twin in RunStep. In the model a failed read throws
// Faulted, and Expected turns that into the Ending which the recorded exit code and texts are
// compared with, in the form each convention gives them.
enum Kind { Integer, Word, BoundedReal, Space, LineEnd, End, KindCount };
struct Step {
  Kind kind;
  std::int64_t minimum, maximum;  // Integer
  std::size_t maxLength;          // Word, BoundedReal
};

constexpr std::int64_t Ranges[4][2] = {{INT64_MIN, INT64_MAX}, {0, 100}, {-5, 5}, {1, 1}};
constexpr std::size_t Lengths[4] = {1, 3, 8, 40};

// KindCount is 6, so byte 13 gives kind 13 % 6 = 1, Word, and choice 13 / 6 % 4 = 2, a maxLength
// of 8. The range -5..5 is filled in as well, but a Word step ignores it.
Step Decode(unsigned char byte) {
  Step step{static_cast<Kind>(byte % KindCount), 0, 0, 0};
  unsigned choice = (byte / KindCount) % 4;
  step.minimum = Ranges[choice][0];
  step.maximum = Ranges[choice][1];
  step.maxLength = Lengths[choice];
  return step;
}

// The run's plan, for the checker's main routine.
std::vector<Step> Plan;
// Applies to the output alone; the model reads the answer loosely whatever this says.
bool StrictOutput = false;

void Checker() {
  // The answer first, as a checker must: a bad one is the jury's fault.
  AnswerStream.ReadWord(8);
  OutputStream.strict = StrictOutput;
  for (const Step& step : Plan) {
    switch (step.kind) {
      case Integer: OutputStream.ReadInteger(step.minimum, step.maximum); break;
      case Word: OutputStream.ReadWord(step.maxLength); break;
      case BoundedReal: OutputStream.ReadBoundedReal(step.maxLength); break;
      case Space: OutputStream.ExpectSpace(); break;
      case LineEnd: OutputStream.ExpectLineEnd(); break;
      case End: OutputStream.ExpectEnd(); break;
      case KindCount: break;
    }
  }
  // Not yet the last word: the model expects verdict 4 instead if anything but blanks is left in
  // the output after the last step.
  Finish(VerdictOk, "fine");
}

// ---- The model: the whole file in a string, read by plain rules. ----------

struct Ending {
  // Also the index into Words: 1 is a value out of range, 2 a malformed output, 3 a bad answer
  // file, 4 bytes left over.
  Verdict verdict;  // 0..4
  std::string comment;
};

// A zero byte is not a blank, so it can sit inside a token; the BoundedReal step has to allow for
// that.
bool IsBlank(unsigned char byte) { return byte == 9 || byte == 10 || byte == 13 || byte == 32; }
bool EndsToken(unsigned char byte) { return IsBlank(byte); }

struct Model {
  std::string data;  // cut at the first byte 26
  std::size_t at = 0;
  bool strict = false;

  explicit Model(const std::string& bytes) : data(bytes.substr(0, bytes.find('\x1a'))) {}
  bool AtEnd() const { return at >= data.size(); }
  // 26 can stand for the end without ambiguity, since the constructor cuts data before the first
  // such byte.
  unsigned char Current() const { return AtEnd() ? 26 : static_cast<unsigned char>(data[at]); }
  // Leaves the position alone, so callers can still report what is here before they move past it.
  // Empty at a blank or at the end.
  std::string TokenHere() const {
    std::size_t end = at;
    while (end < data.size() && !EndsToken(static_cast<unsigned char>(data[end]))) ++end;
    return data.substr(at, end - at);
  }
  static std::string Quote(const std::string& text, std::size_t limit = QuoteLength) {
    return "\"" + Shortened(text, limit < QuoteLength ? limit : QuoteLength) + "\"";
  }
  std::string Found() const {
    switch (Current()) {
      case 26: return "end of file";
      case '\n':
      case '\r': return "end of line";
      case ' ': return "a space";
      case '\t': return "a tab";
      default: return Quote(TokenHere());
    }
  }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(Current())) ++at;
  }
};

// A fault ends the model's run.
struct Faulted {
  Ending ending;
};

[[noreturn]] void Fault(Verdict verdict, std::string comment) { throw Faulted{{verdict, std::move(comment)}}; }

// Accepts just the one spelling of each 64-bit value: "-0", "007", "+1" and a lone "-" fail. value
// is written on success only.
bool CanonicalInteger(const std::string& token, std::int64_t& value) {
  bool negative = !token.empty() && token[0] == '-';
  std::string digits = token.substr(negative ? 1 : 0);
  if (digits.empty() || digits.size() > 19) return false;
  for (char digit : digits)
    if (digit < '0' || digit > '9') return false;
  if (digits[0] == '0' && (digits.size() > 1 || negative)) return false;
  // Nineteen digits may exceed INT64_MAX, as 9999999999999999999 does, so the sum is taken in a
  // wider type and checked afterwards.
  unsigned __int128 magnitude = 0;
  for (char digit : digits) magnitude = magnitude * 10 + static_cast<unsigned>(digit - '0');
  // The negative side reaches one further: 9223372036854775808 passes only with a '-' before it.
  if (magnitude > static_cast<unsigned __int128>(INT64_MAX) + (negative ? 1 : 0)) return false;
  // Negating in unsigned arithmetic avoids signed overflow for INT64_MIN, whose magnitude has no
  // positive int64_t.
  value = negative ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(magnitude))
                   : static_cast<std::int64_t>(magnitude);
  return true;
}

std::string BoundedToken(Model& model, const std::string& what, std::size_t maxLength) {
  if (!model.strict) model.SkipBlanks();
  std::string token = model.TokenHere();
  std::string expected = "Expected " + what;
  if (token.empty()) Fault(2, expected + ", found " + model.Found());
  // One byte past the limit is kept, so the quoted text is longer than its limit: with maxLength
  // 3, "abcdef" reaches Quote as "abcd" with limit 3.
  if (token.size() > maxLength)
    Fault(2, expected + " of at most " + std::to_string(maxLength) + " bytes, found " +
                 Model::Quote(token.substr(0, maxLength + 1), maxLength));
  model.at += token.size();
  return token;
}

void RunStep(Model& model, const Step& step) {
  switch (step.kind) {
    case Integer: {
      if (!model.strict) model.SkipBlanks();
      std::string token = model.TokenHere();
      if (token.empty()) Fault(2, "Expected a 64-bit integer, found " + model.Found());
      std::int64_t value = 0;
      if (!CanonicalInteger(token, value))
        Fault(2, "Expected a 64-bit integer, found " + Model::Quote(token.substr(0, QuoteLength + 1)));
      model.at += token.size();
      // A well-formed integer out of range is a wrong answer, not a format error: for 0..100,
      // "101" gives verdict 1 but "0101" gives 2.
      if (value < step.minimum || value > step.maximum)
        Fault(1, "Expected an integer from " + std::to_string(step.minimum) + " to " +
                     std::to_string(step.maximum) + ", found " + std::to_string(value));
      break;
    }
    case Word: BoundedToken(model, "a word", step.maxLength); break;
    case BoundedReal: {
      std::string token = BoundedToken(model, "a real number", step.maxLength);
      // ParseReal stops at a zero byte, so a token such as "1", a zero byte and "x" would parse;
      // the search for that byte makes it a fault.
      if (ParseReal(token).errorPosition != 0 || token.find('\0') != std::string::npos)
        Fault(2, "Expected a real number, found " + Model::Quote(token));
      break;
    }
    case Space:
      // Exactly one space, in loose mode too; a second one is left for the next step.
      if (model.Current() != ' ') Fault(2, "Expected a space, found " + model.Found());
      ++model.at;
      break;
    case LineEnd:
      // Skips spaces and tabs but not line ends, so that one step never takes more than one line
      // end.
      if (!model.strict)
        while (!model.AtEnd() && (model.Current() == ' ' || model.Current() == '\t')) ++model.at;
      // LF, CR LF and the end of the file all pass, strict or not. The end consumes nothing, so
      // further LineEnd steps pass there too.
      if (model.Current() == '\n') {
        ++model.at;
      } else if (model.Current() == '\r') {
        ++model.at;
        // A CR as the file's last byte also fails here, since Current then gives 26.
        if (model.Current() != '\n') Fault(2, "Expected end of line, found a CR without LF");
        ++model.at;
      } else if (!model.AtEnd()) {
        Fault(2, "Expected end of line, found " + model.Found());
      }
      break;
    case End:
      if (!model.strict) model.SkipBlanks();
      if (!model.AtEnd()) Fault(2, "Expected end of file, found " + model.Found());
      break;
    case KindCount: break;
  }
}

// Mirrors Checker's order: the answer's word first, so a bad answer wins over any fault in the
// output.
Ending Expected(const std::string& output, const std::string& answer, const std::string& answerName) {
  try {
    Model answerModel(answer);
    try {
      BoundedToken(answerModel, "a word", 8);
    } catch (Faulted& fault) {
      // BoundedToken faults with verdict 2, which blames the output; here the file is the jury's.
      // The catch is by reference so that the bare throw passes on the changed verdict and comment
      // to the outer handler.
      fault.ending.verdict = 3;
      fault.ending.comment += " (" + answerName + ")";
      throw;
    }
    Model model(output);
    model.strict = StrictOutput;
    for (const Step& step : Plan) RunStep(model, step);
    // Trailing blanks are forgiven in strict mode too: after one Integer step, "5" and two LFs end
    // well, while "5 6" gives verdict 4.
    model.SkipBlanks();
    if (!model.AtEnd()) return {4, "Extra information in the output file"};
    return {0, "fine"};
  } catch (const Faulted& fault) {
    return fault.ending;
  }
}

// A file that can't be opened reads as empty, so an absent judgemessage.txt fails its comparison.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const char* const Words[] = {"ok ", "wrong answer ", "wrong output format ", "FAIL ", "wrong output format "};

}  // namespace

// The input is a control byte, a step count, the steps, the output, a 0xFF and the answer. Bytes
// 02 01 00 35 FF 61 mean loose, the package convention, one Integer step of full range, output "5"
// and answer "a", which must exit with 42.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  unsigned char control = data[0];
  std::size_t steps = data[1] % 8;
  if (size < 2 + steps) return 0;
  // Plan is global and outlives a call, so the last input's steps must go first.
  Plan.clear();
  for (std::size_t i = 0; i < steps; ++i) Plan.push_back(Decode(data[2 + i]));
  StrictOutput = control & 1;
  int convention = (control >> 1) % 3;  // classic, package, CMS
  // Integers parsed ahead where the processor can, or one at a time.
  ParsingAheadAllowed = (control & 128) == 0;
  std::string rest(reinterpret_cast<const char*>(data) + 2 + steps, size - 2 - steps);
  std::size_t split = rest.find('\xff');
  std::string output = split == std::string::npos ? rest : rest.substr(0, split);
  // Without a 0xFF the answer is a valid word, so the run gets past it to the output's steps.
  std::string answer = split == std::string::npos ? std::string("a") : rest.substr(split + 1);

  static const std::string input = fuzzing::ScratchPath("in"), outputPath = fuzzing::ScratchPath("out"),
                           answerPath = fuzzing::ScratchPath("ans"), feedback = fuzzing::ScratchPath("fb");
  static const bool made = (::mkdir(feedback.c_str(), 0700), true);
  (void)made;
  const std::string message = feedback + "/judgemessage.txt";
  fuzzing::WriteWhole(input, "");
  fuzzing::WriteWhole(outputPath, output);
  fuzzing::WriteWhole(answerPath, answer);
  // An earlier input's message must not pass for this run's.
  std::remove(message.c_str());

  testing::ResetLibrary();
  const Convention* conventions[] = {&ClassicConvention, &PackageConvention, &CmsConvention};
  ThisRun().convention = conventions[convention];
  if (convention == 0) {
    testing::Recorded.arguments = {input, outputPath, answerPath};
  } else if (convention == 1) {
    // The package format reads the output on standard input.
    int fd = ::open(outputPath.c_str(), O_RDONLY);
    FUZZ_CHECK(fd >= 0 && ::dup2(fd, 0) == 0);
    ::close(fd);
    testing::Recorded.arguments = {input, answerPath, feedback};
  } else {
    // Answer before output, the reverse of the classic order.
    testing::Recorded.arguments = {input, answerPath, outputPath};
  }
  int code = testing::RunToExit([&] { RunCustomChecker(0, nullptr, Checker); });
  ThisRun().convention = &ClassicConvention;
  Ending expected = Expected(output, answer, answerPath);
  const std::string& out = testing::Recorded.standardOutput;
  const std::string& err = testing::Recorded.standardError;

  if (convention == 0) {
    FUZZ_CHECK(code >= 0 && code <= 3, "exit code %d", code);
    // Verdict 4 has no exit code of its own here: it shares 2, and its opening words, with a
    // format error.
    FUZZ_CHECK(code == (expected.verdict == 4 ? 2 : expected.verdict), "exit code %d, expected verdict %d", code,
               expected.verdict);
    FUZZ_CHECK(out == Words[expected.verdict] + expected.comment + "\r\n", "got %s expected %s", out.c_str(),
               expected.comment.c_str());
  } else if (convention == 1) {
    FUZZ_CHECK(code == 42 || code == 43 || code == 1, "exit code %d", code);
    // 42 accepts and 43 rejects, whichever of verdicts 1, 2 and 4 was the reason; 1 is kept for a
    // judge error.
    int wanted = expected.verdict == 0 ? 42 : expected.verdict == 3 ? 1 : 43;
    FUZZ_CHECK(code == wanted, "exit code %d, expected %d", code, wanted);
    std::string shown = JuryText(expected.comment);
    FUZZ_CHECK(ReadWhole(message) == Words[expected.verdict] + shown + "\n", "judgemessage %s expected %s",
               ReadWhole(message).c_str(), shown.c_str());
    // A judge error's comment goes once, to judgemessage.txt, which is writable here.
    FUZZ_CHECK(err.empty(), "standard error %s", err.c_str());
  } else {
    FUZZ_CHECK(code == 0 || code == 1, "exit code %d", code);
    if (expected.verdict == 3) {
      FUZZ_CHECK(code == 1 && out.empty() && err == JuryText(expected.comment) + "\n", "cms %s", err.c_str());
    } else {
      // The score on standard output carries the verdict, so a rejected output still exits with 0.
      FUZZ_CHECK(code == 0 && out == (expected.verdict == 0 ? "1.0\n" : "0.0\n"), "cms %s", out.c_str());
      // The contestant's line, then the admins' (its safety for CMS is tested on its own).
      std::string translate = expected.verdict == 0 ? "translate:success" : "translate:wrong";
      FUZZ_CHECK(err == translate + "\nADMIN_MESSAGE: " + CmsSafeText(expected.comment) + "\n", "cms %s", err.c_str());
    }
  }
  return 0;
}
