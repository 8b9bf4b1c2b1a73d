// token_peer <input> <answer> <feedback-dir> [flags] < <output>: the method of
// the problem package format's usual default output validator, written here
// from its documented behaviour so that tokencheck is measured against it:
// a token loop on C++ streams, each token extracted as a std::string with
// operator>> (from an ifstream for the answer, std::cin for the output),
// compared up to letter case unless case_sensitive; with float_tolerance,
// float_absolute_tolerance or float_relative_tolerance both tokens parsed
// with strtod where the answer's is a number; with space_change_sensitive the
// whitespace read character by character between tokens. Exit 42 when
// accepted, 43 otherwise. Only the verdict is made; nothing is written.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool SameUpToCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The whitespace before the next token, character by character.
std::string SpaceBefore(std::istream& in) {
  std::string space;
  while (in.peek() != EOF && IsSpace(in.peek())) space += static_cast<char>(in.get());
  return space;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 1;
  bool caseSensitive = false, spaceSensitive = false;
  double absolute = -1, relative = -1;
  for (int k = 4; k < argc; ++k) {
    std::string flag = argv[k];
    if (flag == "case_sensitive") caseSensitive = true;
    else if (flag == "space_change_sensitive") spaceSensitive = true;
    else if (flag == "float_tolerance" && k + 1 < argc) absolute = relative = std::strtod(argv[++k], nullptr);
    else if (flag == "float_absolute_tolerance" && k + 1 < argc) absolute = std::strtod(argv[++k], nullptr);
    else if (flag == "float_relative_tolerance" && k + 1 < argc) relative = std::strtod(argv[++k], nullptr);
    else return 1;
  }
  std::ifstream answer(argv[2]);
  if (!answer) return 1;
  std::istream& output = std::cin;
  std::string expected, found;
  for (;;) {
    if (spaceSensitive && SpaceBefore(answer) != SpaceBefore(output)) return 43;
    if (!(answer >> expected)) break;
    if (!(output >> found)) return 43;
    if (absolute >= 0 || relative >= 0) {
      char* end = nullptr;
      double want = std::strtod(expected.c_str(), &end);
      if (*end == 0 && !expected.empty()) {
        double got = std::strtod(found.c_str(), &end);
        if (*end != 0 || found.empty()) return 43;
        double difference = std::fabs(got - want);
        bool near = (absolute >= 0 && difference <= absolute) || (relative >= 0 && difference <= relative * std::fabs(want));
        if (!near) return 43;
        continue;
      }
    }
    if (caseSensitive ? expected != found : !SameUpToCase(expected, found)) return 43;
  }
  if (output >> found) return 43;
  return 42;
}
