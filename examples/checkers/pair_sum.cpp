// Checker for "pair sum": the input holds n and s, then n integers a1..an
// (|ai|, |s| <= 1e18). Is there a pair of indices i != j with ai + aj = s?
// The output is YES and such i and j, or NO, in any letter case. The answer
// is the jury's output, of which only the YES or NO is read.
#include <cstdint>
#include <string>
#include <vector>

#include "judgekit/judgekit.h"

using namespace judgekit;

constexpr std::int64_t MaxValue = 1000000000000000000;  // sums of two fit in 64 bits

bool ReadYesOrNo(InStream& stream) {
  std::string word = stream.ReadWord(3);
  for (char& c : word)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (word == "YES") return true;
  if (word == "NO") return false;
  stream.Fault(VerdictPresentationError, "Expected YES or NO, found \"" + word + "\"");
}

void Check() {
  InputStream.RequireFile();
  // The jury's validated input: its count is taken as it is (see
  // integers_any_order.cpp).
  std::int64_t n = InputStream.ReadInteger(0, INT64_MAX);
  std::int64_t s = InputStream.ReadInteger(-2 * MaxValue, 2 * MaxValue);
  std::vector<std::int64_t> values;
  values.reserve(static_cast<std::size_t>(n));
  for (std::int64_t k = 0; k < n; ++k) values.push_back(InputStream.ReadInteger(-MaxValue, MaxValue));

  bool juryFound = ReadYesOrNo(AnswerStream);
  if (!ReadYesOrNo(OutputStream)) {
    if (juryFound) Finish(VerdictWrongAnswer, "The output says NO, but there is a pair");
    Finish(VerdictOk, "NO");
  }
  std::int64_t i = OutputStream.ReadInteger(1, n);
  std::int64_t j = OutputStream.ReadInteger(1, n);
  std::string pair = std::to_string(i) + " " + std::to_string(j);
  if (i == j) Finish(VerdictWrongAnswer, "The indices " + pair + " are the same");
  std::int64_t sum = values[static_cast<std::size_t>(i - 1)] + values[static_cast<std::size_t>(j - 1)];
  if (sum != s)
    Finish(VerdictWrongAnswer,
           "The pair " + pair + " sums to " + std::to_string(sum) + ", not " + std::to_string(s));
  // A pair that the jury missed: the jury's answer is wrong, not the output.
  if (!juryFound)
    Finish(VerdictFail,
           "The output's pair " + pair + " sums to " + std::to_string(s) + ", but the answer says NO");
  Finish(VerdictOk, "YES " + pair);
}

int main(int argc, char** argv) { RunCustomChecker(argc, argv, Check); }
