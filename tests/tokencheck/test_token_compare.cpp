#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "judgekit/real_reading.h"
#include "judgekit/real_tolerance.h"
#include "line_compare_fixture.h"
#include "close_numbers.h"
#include "token_compare.h"
#include "token_number.h"
#include "tokens_packed.h"

namespace judgekit::testing {
namespace {

using tokencheck::TokenOptions;

// The options the routine under test compares with.
TokenOptions Current;
void CompareWithCurrent() { tokencheck::CompareTokens(Current); }

TokenOptions Plain() { return TokenOptions{false, false, false, false, Real80FromInteger(0), Real80FromInteger(0)}; }

// The widest vectors the comparison may take, where the processor has them:
// 0 the portable pass, 1 AVX2, 2 AVX-512.
void AllowTier(int tier) {
  tokencheck::WideVectorsAllowed = tier >= 1;
  tokencheck::Avx512Allowed = tier >= 2;
}
TokenOptions CaseSensitive() {
  TokenOptions options = Plain();
  options.caseSensitive = true;
  return options;
}
TokenOptions SpaceSensitive() {
  TokenOptions options = Plain();
  options.spaceChangeSensitive = true;
  return options;
}
TokenOptions Tolerant(bool absolute, bool relative, const char* absoluteEps, const char* relativeEps) {
  TokenOptions options = Plain();
  options.absolute = absolute;
  options.relative = relative;
  options.absoluteTolerance = ParseReal(absoluteEps).value;
  options.relativeTolerance = ParseReal(relativeEps).value;
  return options;
}

Outcome Ok(int tokens) { return {0, "ok " + std::to_string(tokens) + (tokens == 1 ? " token" : " tokens") + "\r\n"}; }
Outcome Wrong(const std::string& comment) { return {1, "wrong answer " + comment + "\r\n"}; }

class TokenCompareTest : public LineCompareTest {
 protected:
  struct Row {
    std::string output, answer;
    Outcome outcome;
  };
  void Check(const TokenOptions& options, const std::vector<Row>& rows) {
    Current = options;
    for (const Row& row : rows)
      EXPECT_EQ(Compare(row.output, row.answer, CompareWithCurrent), row.outcome)
          << ::testing::PrintToString(row.output.substr(0, 100)) << " against "
          << ::testing::PrintToString(row.answer.substr(0, 100));
  }
};

TEST_F(TokenCompareTest, TokensUpToLetterCase) {
  Check(Plain(), {
                     {"Hello World", "hello world", Ok(2)},
                     {"ÄB", "äb", Wrong("Token 1 (line 1): expected \"äb\", found \"ÄB\"")},
                     {"[@`{", "[@`{", Ok(1)},
                     {"@", "`", Wrong("Token 1 (line 1): expected \"`\", found \"@\"")},
                     {"a b\nc", "a b\nd", Wrong("Token 3 (line 2): expected \"d\", found \"c\"")},
                     {"abc", "abcd", Wrong("Token 1 (line 1): expected \"abcd\", found \"abc\"")},
                     {"abcd", "abc", Wrong("Token 1 (line 1): expected \"abc\", found \"abcd\"")},
                     {std::string("a\0b", 3), std::string("A\0B", 3), Ok(1)},
                     {"", "", Ok(0)},
                     {" \n\t", "", Ok(0)},
                 });
  Check(CaseSensitive(), {
                             {"abc DEF", "abc DEF", Ok(2)},
                             {"Hello", "hello", Wrong("Token 1 (line 1): expected \"hello\", found \"Hello\"")},
                         });
}

TEST_F(TokenCompareTest, EveryKindOfWhitespaceSeparates) {
  // Tab, line feed, vertical tab, form feed, carriage return, space.
  for (char space : {'\t', '\n', '\v', '\f', '\r', ' '}) {
    std::string s(1, space);
    Check(Plain(), {
                       {"a" + s + "b", "a b", Ok(2)},
                       {s + s + "a" + s + s + "b" + s, "a\nb", Ok(2)},
                       {"a" + s + "c", "a b", Wrong("Token 2 (line " + std::to_string(1 + (space == '\n')) +
                                                    (space == '\n' ? " of the output, line 1 of the answer)" : ")") +
                                                    ": expected \"b\", found \"c\"")},
                   });
  }
  // Other control bytes are token bytes.
  Check(Plain(), {
                     {"a\x01"
                      "b",
                      "a b", Wrong("Token 1 (line 1): expected \"a\", found \"a\x01" "b\"")},
                     {"a\x1a junk", "a", Ok(1)},
                 });
}

TEST_F(TokenCompareTest, TokenCountsAndLines) {
  Check(Plain(), {
                     {"a b", "a b c\n",
                      Wrong("Output too short: it ends after 2 tokens, where the answer has \"c\" as token 3 (line 1)")},
                     {"", "\n\nx",
                      Wrong("Output too short: it ends after 0 tokens, where the answer has \"x\" as token 1 (line 3)")},
                     {"a\nb\n\nc d", "a b c",
                      Wrong("Output too long: the answer ends after 3 tokens, where the output has \"d\" as token 4 "
                            "(line 4)")},
                     {"a\r\nb\r\nc", "a b\nd",
                      Wrong("Token 3 (line 3 of the output, line 2 of the answer): expected \"d\", found \"c\"")},
                     // A CR alone does not end a line.
                     {"a\rb", "a b\nc", Wrong("Output too short: it ends after 2 tokens, where the answer has \"c\" as "
                                              "token 3 (line 2)")},
                 });
}

TEST_F(TokenCompareTest, SpaceChangeSensitive) {
  Check(SpaceSensitive(), {
                              {" a\tb\n", " a\tb\n", Ok(2)},
                              {"A  b", "a  b", Ok(2)},
                              {"a b", "a  b", Wrong("Whitespace before token 2 (line 1) differs")},
                              {"a\tb", "a b", Wrong("Whitespace before token 2 (line 1) differs")},
                              {"a\r\nb", "a\nb",
                               Wrong("Whitespace before token 2 (line 2) differs")},
                              {" a", "a", Wrong("Whitespace before token 1 (line 1) differs")},
                              {"a", "a\n", Wrong("Whitespace after the last token differs")},
                              {"a\n\n", "a\n", Wrong("Whitespace after the last token differs")},
                              {"a \n", "a \n", Ok(1)},
                              {"a\vb\fc", "a\vb\fc", Ok(3)},
                              {"a\n\nb", "a\nb",
                               Wrong("Whitespace before token 2 (line 3 of the output, line 2 of the answer) differs")},
                              {"a b", "a b c",
                               Wrong("Output too short: it ends after 2 tokens, where the answer has \"c\" as token 3 "
                                     "(line 1)")},
                          });
}

// The boundaries are binary fractions, which every reading holds exactly;
// a digit more moves the output just past them.
TEST_F(TokenCompareTest, TolerancesAtTheirBoundary) {
  Check(Tolerant(true, false, "0.25", "0"),
        {
            {"1.25", "1", Ok(1)},
            {"0.75", "1", Ok(1)},
            {"1.2500000000000000003", "1",
             Wrong("Token 1 (line 1): expected \"1\", found \"1.2500000000000000003\", which differs by 0.25")},
            {"-1.25", "-1", Ok(1)},
            {"1000.25", "1000", Ok(1)},
            {"1000.5", "1000", Wrong("Token 1 (line 1): expected \"1000\", found \"1000.5\", which differs by 0.5")},
        });
  Check(Tolerant(false, true, "0", "0.25"),
        {
            {"5", "4", Ok(1)},
            {"3", "4", Ok(1)},
            {"5.000000000000000001", "4",
             Wrong("Token 1 (line 1): expected \"4\", found \"5.000000000000000001\", which differs by 1")},
            {"1.25", "1", Ok(1)},
            {"0.1", "0", Wrong("Token 1 (line 1): expected \"0\", found \"0.1\", which differs by 0.1")},
        });
  // Both: within either.
  Check(Tolerant(true, true, "0.25", "0.25"),
        {
            {"0.25", "0", Ok(1)},
            {"5", "4", Ok(1)},
            {"0.5", "0", Wrong("Token 1 (line 1): expected \"0\", found \"0.5\", which differs by 0.5")},
            {"5.5", "4", Wrong("Token 1 (line 1): expected \"4\", found \"5.5\", which differs by 1.5")},
        });
  Check(Tolerant(true, false, "1e-6", "0"),
        {
            {"3.1415929", "3.1415926", Ok(1)},
            {"3.1415937", "3.1415926",
             Wrong("Token 1 (line 1): expected \"3.1415926\", found \"3.1415937\", which differs by 1.09999999999997E-6")},
        });
}

TEST_F(TokenCompareTest, TheNumberGrammar) {
  const TokenOptions half = Tolerant(true, false, "0.5", "0");
  Check(half, {
                  {"0.5", ".5", Ok(1)},
                  {"5", "5.", Ok(1)},
                  {"+.5e-0", "0.5", Ok(1)},
                  {"12", "00012", Ok(1)},
                  {"+0", "-0", Ok(1)},
                  {"1.0e0", "1", Ok(1)},
                  {"1.5 x", "1 x", Ok(2)},
                  // Not numbers in the answer: compared as text.
                  {"0", ".", Wrong("Token 1 (line 1): expected \".\", found \"0\"")},
                  {"-1", "+-1", Wrong("Token 1 (line 1): expected \"+-1\", found \"-1\"")},
                  {"1", "1e", Wrong("Token 1 (line 1): expected \"1e\", found \"1\"")},
                  {"1E", "1e", Ok(1)},
                  {"INF", "inf", Ok(1)},
                  {"1e5000", "inf", Wrong("Token 1 (line 1): expected \"inf\", found \"1e5000\"")},
                  {"8", "0x1p3", Wrong("Token 1 (line 1): expected \"0x1p3\", found \"8\"")},
                  {"1", "1e+", Wrong("Token 1 (line 1): expected \"1e+\", found \"1\"")},
                  {"1", "1..", Wrong("Token 1 (line 1): expected \"1..\", found \"1\"")},
                  {"1", "1,0", Wrong("Token 1 (line 1): expected \"1,0\", found \"1\"")},
                  // A number in the answer wants one in the output.
                  {".", "0", Wrong("Token 1 (line 1): expected the number \"0\", found \".\"")},
                  {"1e", "1", Wrong("Token 1 (line 1): expected the number \"1\", found \"1e\"")},
                  {"0x1", "0", Wrong("Token 1 (line 1): expected the number \"0\", found \"0x1\"")},
                  {"nan", "0", Wrong("Token 1 (line 1): expected the number \"0\", found \"nan\"")},
                  // Beyond the range both read as infinity, which equals itself.
                  {"1e5000", "1e5000", Ok(1)},
                  {"2e5000", "1e5000", Ok(1)},
                  {"-1e5000", "1e5000", Wrong("Token 1 (line 1): expected \"1e5000\", found \"-1e5000\", which "
                                              "differs by INF")},
                  {"1e-5000", "0", Ok(1)},
              });
  // Without a tolerance numbers are text.
  Check(Plain(), {
                     {"0.5", ".5", Wrong("Token 1 (line 1): expected \".5\", found \"0.5\"")},
                     {"1E5", "1e5", Ok(1)},
                 });
  Check(Tolerant(true, false, "0", "0"), {{"1E5", "100000", Ok(1)}});
}

TEST_F(TokenCompareTest, LongTokensAcrossBlocks) {
  std::string common(3 * BlockSize + 40, 'q');
  for (std::size_t i = 0; i < common.size(); i += 7) common[i] = 'w';
  const std::string quote = "\"" + common.substr(0, QuoteLength) + "...\"";
  Check(Plain(), {
                     {common + " x", common + " x", Ok(2)},
                     {common + "a", common + "b", Wrong("Token 1 (line 1): expected " + quote + ", found " + quote)},
                     {"x" + common, common,
                      Wrong("Token 1 (line 1): expected " + quote + ", found \"" + ("x" + common).substr(0, 32) + "...\"")},
                 });
  // Long numbers: leading zeros, and fractions far beyond any digit that counts.
  std::string zeros(2 * BlockSize + 7000, '0');
  Check(Tolerant(true, false, "0.5", "0"),
        {
            {zeros + "1.5", "2", Ok(1)},
            {"0." + zeros + "1", "0", Ok(1)},
            {"1" + zeros, "1", Wrong("Token 1 (line 1): expected \"1\", found \"" + ("1" + zeros).substr(0, 32) +
                                     "...\", which differs by INF")},
        });
}

// The value a token reads as, fed in pieces, against ParseReal on the whole token.
TEST(TokenNumber, GivesParseRealsValue) {
  std::mt19937 random(20260101);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto digits = [&](int count) {
    std::string text;
    for (int k = 0; k < count; ++k) text += static_cast<char>('0' + pick(10));
    return text;
  };
  auto length = [&] {
    int kind = pick(10);
    return kind < 6 ? pick(25) : kind < 9 ? 4000 + pick(2000) : 12000 + pick(3000);
  };
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    if (pick(3) == 0) text += pick(2) ? "-" : "+";
    if (pick(4) == 0) text += std::string(static_cast<std::size_t>(pick(3000)), '0');
    std::string integer = digits(length()), fraction = digits(length());
    if (integer.empty() && fraction.empty()) integer = "7";
    text += integer;
    if (!fraction.empty() || pick(3) == 0) text += "." + fraction;
    if (pick(2) == 0) {
      text += pick(2) ? "e" : "E";
      if (pick(2)) text += pick(2) ? "-" : "+";
      text += pick(5) == 0 ? digits(1 + pick(20)) : std::to_string(pick(6000));
    }
    tokencheck::TokenNumber number = tokencheck::StartNumber();
    for (std::size_t at = 0; at < text.size();) {
      std::size_t piece = std::min(text.size() - at, static_cast<std::size_t>(1 + pick(300)));
      ASSERT_TRUE(number.Feed(reinterpret_cast<const unsigned char*>(text.data() + at), piece)) << text;
      at += piece;
    }
    ASSERT_TRUE(number.Complete()) << text;
    ASSERT_EQ(BitsOf(number.Value()), BitsOf(ParseReal(text).value)) << text.substr(0, 200);
  }
}

// The format's rules, plainly, on whole strings.
struct Split {
  std::vector<std::string> spaces, tokens;  // spaces[k] before tokens[k]; one more run at the end
};
Split SplitTokens(std::string text) {
  text = text.substr(0, text.find('\x1a'));
  auto isSpace = [](char c) { return c == ' ' || c == '\f' || c == '\n' || c == '\r' || c == '\t' || c == '\v'; };
  Split split;
  std::size_t at = 0;
  for (;;) {
    std::size_t start = at;
    while (at < text.size() && isSpace(text[at])) ++at;
    split.spaces.push_back(text.substr(start, at - start));
    if (at == text.size()) return split;
    start = at;
    while (at < text.size() && !isSpace(text[at])) ++at;
    split.tokens.push_back(text.substr(start, at - start));
  }
}
bool IsNumber(const std::string& token) {
  std::size_t at = 0, n = token.size();
  auto digitsFrom = [&] {
    std::size_t start = at;
    while (at < n && token[at] >= '0' && token[at] <= '9') ++at;
    return at - start;
  };
  if (at < n && (token[at] == '+' || token[at] == '-')) ++at;
  std::size_t integer = digitsFrom(), fraction = 0;
  bool point = at < n && token[at] == '.';
  if (point) {
    ++at;
    fraction = digitsFrom();
  }
  if (integer == 0 && fraction == 0) return false;
  if (at < n && (token[at] == 'e' || token[at] == 'E')) {
    ++at;
    if (at < n && (token[at] == '+' || token[at] == '-')) ++at;
    if (digitsFrom() == 0) return false;
  }
  return at == n;
}
bool ModelAccepts(const TokenOptions& options, const std::string& output, const std::string& answer) {
  Split out = SplitTokens(output), ans = SplitTokens(answer);
  if (out.tokens.size() != ans.tokens.size()) return false;
  if (options.spaceChangeSensitive && out.spaces != ans.spaces) return false;
  auto lower = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  };
  for (std::size_t k = 0; k < out.tokens.size(); ++k) {
    const std::string &s = out.tokens[k], &a = ans.tokens[k];
    if ((options.absolute || options.relative) && IsNumber(a)) {
      if (!IsNumber(s)) return false;
      Real80 expected = ParseReal(a).value, found = ParseReal(s).value;
      bool within = (options.absolute && WithinTolerance(expected, found, ToleranceAbsolute, options.absoluteTolerance)) ||
                    (options.relative && WithinTolerance(expected, found, ToleranceRelative, options.relativeTolerance));
      if (!within) return false;
    } else if (options.caseSensitive ? s != a : lower(s) != lower(a)) {
      return false;
    }
  }
  return true;
}

TEST_F(TokenCompareTest, AgreesWithTheRulesOnWholeStrings) {
  std::mt19937 random(20260102);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  static const char* const Words[] = {"a", "A", "ab", "aB", "1", "1.0", "1.", ".5", "0.5", "-0", "+0", "1e3",
                                      "1E3", "1000", ".", "+-1", "1e", "e5", "inf", "1.25", "1.5", "2", "0x1",
                                      "1e5000", "2e5000", "0.50001"};
  static const char* const Spaces[] = {" ", "\t", "\n", "\v", "\f", "\r", "\r\n", "  "};
  constexpr int WordCount = sizeof(Words) / sizeof(Words[0]), SpaceCount = sizeof(Spaces) / sizeof(Spaces[0]);
  const char* const Tolerances[] = {"0", "0.25", "1e-6", "0.5"};
  for (int i = 0; i < 6000; ++i) {
    TokenOptions options = Plain();
    options.caseSensitive = pick(3) == 0;
    options.spaceChangeSensitive = pick(3) == 0;
    options.absolute = pick(2) == 0;
    options.relative = pick(2) == 0;
    options.absoluteTolerance = ParseReal(Tolerances[pick(4)]).value;
    options.relativeTolerance = ParseReal(Tolerances[pick(4)]).value;
    std::vector<std::string> words(static_cast<std::size_t>(pick(6)));
    for (std::string& word : words) {
      word = Words[pick(WordCount)];
      if (BlockSize < 64 && pick(15) == 0) word = std::string(2 * BlockSize + 3, 'L') + word;
    }
    auto render = [&] {
      std::string text = pick(3) == 0 ? Spaces[pick(SpaceCount)] : "";
      for (std::size_t k = 0; k < words.size(); ++k) {
        std::string word = words[k];
        if (pick(4) == 0) word = Words[pick(WordCount)];
        if (pick(6) == 0) word[0] = static_cast<char>(word[0] ^ 0x20);
        text += word;
        if (k + 1 < words.size() || pick(3) == 0) text += Spaces[pick(SpaceCount)];
      }
      if (pick(8) == 0) text += Words[pick(WordCount)];
      return text;
    };
    std::string output = render(), answer = render();
    Current = options;
    Outcome got = Compare(output, answer, CompareWithCurrent);
    bool accepted = ModelAccepts(options, output, answer);
    ASSERT_EQ(got.exitCode, accepted ? 0 : 1)
        << "case " << i << ": " << ::testing::PrintToString(output) << " against "
        << ::testing::PrintToString(answer) << " " << got.standardOutput;
    if (accepted) {
      ASSERT_EQ(got, Ok(static_cast<int>(SplitTokens(answer).tokens.size())));
    }
  }
}

// Long, nearly alike files, which the comparison passes by long stretches
// until a difference: every outcome and comment as when each token is taken
// on its own.
TokenOptions OneByOneOptions;
void CompareOneByOne() { tokencheck::CompareTokensOneByOne(OneByOneOptions); }

TEST_F(TokenCompareTest, LongStretchesEndAsTokenByToken) {
  std::mt19937 random(20261224);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  static const char* const Words[] = {"a", "Ab", "12", "1.5", "0.25", "-3", "1e3", "word", "WORD", "x1", ".5"};
  static const char* const Spaces[] = {" ", "\t", "\n", "\r\n", "  ", "\v", "\f"};
  constexpr int WordCount = sizeof(Words) / sizeof(Words[0]), SpaceCount = sizeof(Spaces) / sizeof(Spaces[0]);
  for (int i = 0; i < 3000; ++i) {
    TokenOptions options = Plain();
    options.caseSensitive = pick(3) == 0;
    options.spaceChangeSensitive = pick(3) == 0;
    options.absolute = options.relative = pick(3) == 0;
    options.absoluteTolerance = options.relativeTolerance = ParseReal("0.1").value;
    std::string answer;
    int words = pick(200);
    for (int k = 0; k < words; ++k) {
      int kind = pick(40);
      if (kind == 0) answer += std::string(static_cast<std::size_t>(17 + pick(60)), 'T');
      else if (kind == 1) answer += std::string(static_cast<std::size_t>(1 + pick(50)), ' ');
      answer += Words[pick(WordCount)];
      answer += Spaces[pick(SpaceCount)];
    }
    std::string output = answer;
    // A few changes of the kinds the stretches resync over or stop at.
    int changes = pick(4);
    for (int c = 0; c < changes && !output.empty(); ++c) {
      std::size_t at = static_cast<std::size_t>(pick(static_cast<int>(output.size())));
      switch (pick(6)) {
        case 0: output[at] = static_cast<char>(output[at] ^ 0x20); break;  // case, or a space to a NUL
        case 1: output = output.substr(0, at) + Spaces[pick(SpaceCount)] + output.substr(at); break;
        case 2: output = output.substr(0, at) + output.substr(at + 1); break;
        case 3: output[at] = static_cast<char>('0' + pick(10)); break;
        case 4: output = output.substr(0, at) + "\x1a" + output.substr(at); break;
        default: output = output.substr(0, at) + Words[pick(WordCount)] + output.substr(at); break;
      }
    }
    if (pick(2) == 0) std::swap(output, answer);
    Current = OneByOneOptions = options;
    // The cases in turn on the portable pass, the AVX2 instances and the
    // AVX-512 ones, which a processor with the wider ones does not take otherwise.
    AllowTier(i % 3);
    Outcome fast = Compare(output, answer, CompareWithCurrent);
    AllowTier(2);
    Outcome plain = Compare(output, answer, CompareOneByOne);
    ASSERT_EQ(fast, plain) << "case " << i << ": " << ::testing::PrintToString(output.substr(0, 300))
                           << " against " << ::testing::PrintToString(answer.substr(0, 300));
  }
}

// The pass of packed tokens near one side's block end: the answer's last
// whole window, just after a token, is whitespace alone, which packs to a
// single space, while the output goes on for more windows than a round
// packs. The round must still end, on every tier, with the comparison's
// verdict. Each case runs on a thread of its own, so that a pass that goes
// round for ever fails the suite at once rather than holding it up.
std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int k = 0; k < times; ++k) text += piece;
  return text;
}

TEST_F(TokenCompareTest, PackedTokensEndAtAWindowOfWhitespace) {
  struct Row {
    std::string output, answer;
    Outcome outcome;
  };
  const std::string many = "a" + Repeated(" b", 1100) + "\n";
  const std::string spaced = "a" + std::string(64, ' ') + "b\n";
  const std::vector<Row> rows = {
      {many, spaced, Wrong("Output too long: the answer ends after 2 tokens, where the output has \"b\" as token 3 (line 1)")},
      {spaced, many, Wrong("Output too short: it ends after 2 tokens, where the answer has \"b\" as token 3 (line 1)")},
      {many, "a" + std::string(100, '\n') + "b b\n",
       Wrong("Output too long: the answer ends after 3 tokens, where the output has \"b\" as token 4 (line 1)")},
      // The other way round: more whitespace after a token than a round
      // packs, against tokens going on.
      {"a" + std::string(2200, ' ') + "b\n", many,
       Wrong("Output too short: it ends after 2 tokens, where the answer has \"b\" as token 3 (line 1)")},
      {"a" + std::string(2200, '\n') + "b c\n", "a" + Repeated(" b c", 100) + "\n",
       Wrong("Output too short: it ends after 3 tokens, where the answer has \"b\" as token 4 (line 1)")},
  };
  Current = Plain();
  for (int tier = 0; tier < 3; ++tier) {
    for (const Row& row : rows) {
      AllowTier(tier);
      std::packaged_task<Outcome()> task([&] { return Compare(row.output, row.answer, CompareWithCurrent); });
      std::future<Outcome> outcome = task.get_future();
      std::thread run(std::move(task));
      if (outcome.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        std::fprintf(stderr, "the comparison on tier %d of %zu bytes against %zu has not ended in a minute\n", tier,
                     row.output.size(), row.answer.size());
        std::fflush(stderr);
        std::_Exit(1);
      }
      run.join();
      AllowTier(2);
      EXPECT_EQ(outcome.get(), row.outcome) << "tier " << tier << ", " << row.output.size() << " bytes against "
                                            << row.answer.size();
    }
  }
}

// Files of numbers a little apart, as a program's reals are from the
// answer's: mostly within the tolerance in their last places, now and then
// at or past its bound, with signs, carries, leading zeros, another layout
// or exponent; every outcome and comment as when each token is taken on
// its own.
TEST_F(TokenCompareTest, CloseNumbersEndAsTokenByToken) {
  std::mt19937_64 random(20261226);
  auto pick = [&](std::uint64_t n) { return random() % n; };
  const char* const Tolerances[] = {"1e-6", "1e-9", "1e-4"};
  for (int i = 0; i < 400; ++i) {
    TokenOptions options = Tolerant(pick(3) != 1, pick(3) != 0, Tolerances[pick(3)], Tolerances[pick(3)]);
    const unsigned fraction = static_cast<unsigned>(pick(13));
    const unsigned integer = static_cast<unsigned>(1 + pick(19 - std::min(fraction, 18u)));
    // The bound in units of the last place, or a few units when there is none.
    double units = 4;
    if (options.absolute) units = DoubleFromReal80(options.absoluteTolerance) * std::pow(10.0, fraction);
    const std::int64_t bound = units >= 1 && units < 1e15 ? static_cast<std::int64_t>(units) : 4;
    std::uint64_t limit = 1;
    for (unsigned d = 0; d < integer + fraction && d < 19; ++d) limit *= 10;
    auto format = [&](std::uint64_t number, bool negative) {
      std::string all(integer + fraction, '0');
      for (std::size_t d = all.size(); d-- > 0; number /= 10) all[d] = static_cast<char>('0' + number % 10);
      std::string text(negative, '-');
      text.append(all, 0, integer);
      if (fraction != 0) {
        text.push_back('.');
        text.append(all, integer);
      }
      return text;
    };
    std::string output, answer;
    const int lines = static_cast<int>(50 + pick(200));
    const bool crlf = pick(8) == 0;
    for (int line = 0; line < lines; ++line) {
      const std::uint64_t value = pick(limit);
      std::int64_t delta = static_cast<std::int64_t>(pick(2 * static_cast<std::uint64_t>(bound))) - bound;
      if (pick(60) == 0) delta = (pick(2) == 0 ? 1 : -1) * (bound + static_cast<std::int64_t>(pick(5)) - 2);
      const std::uint64_t other = static_cast<std::uint64_t>(static_cast<std::int64_t>(value) + delta) % limit;
      const bool negative = pick(5) == 0;
      std::string found = format(other, negative), expected = format(value, negative);
      switch (pick(150)) {
        case 0: found += "0"; break;
        case 1: found = "0" + found; break;
        case 2: expected += "e0"; break;
        case 3: found = "+" + found; break;
        default: break;
      }
      output += found + (crlf ? "\r\n" : "\n");
      answer += expected + "\n";
    }
    if (pick(2) == 0) std::swap(output, answer);
    Current = OneByOneOptions = options;
    // Every other case on the portable pass over close numbers, which a
    // processor with AVX-512 does not take otherwise.
    tokencheck::CloseNumbersAvx512Allowed = i % 2 == 0;
    Outcome fast = Compare(output, answer, CompareWithCurrent);
    tokencheck::CloseNumbersAvx512Allowed = true;
    Outcome plain = Compare(output, answer, CompareOneByOne);
    ASSERT_EQ(fast, plain) << "case " << i << ": " << ::testing::PrintToString(output.substr(0, 300))
                           << " against " << ::testing::PrintToString(answer.substr(0, 300));
  }
}

// Whitespace that differs on every line, as the benchmark's pairs have it,
// over many 64-byte windows, with one change at each place of a sweep that
// crosses window edges, either side the one whose whitespace differs: both
// passes end as token by token does, and accept the pair unchanged with
// every token and line counted.
TEST_F(TokenCompareTest, WhitespaceApartOnEveryLineEndsAsTokenByToken) {
  std::string answer;
  for (int line = 1; line <= 300; ++line) {
    answer += std::to_string(line * 7919 % 100003);
    if (line % 3 != 0) answer.append(" ").append(std::to_string(line % 97));
    if (line % 5 == 0) answer += " Word";
    answer += '\n';
  }
  auto each = [](const std::string& text, const std::string& from, const std::string& to) {
    std::string changed;
    for (std::size_t at = 0; at < text.size(); ++at)
      changed += text.compare(at, from.size(), from) == 0 ? (at += from.size() - 1, to) : std::string(1, text[at]);
    return changed;
  };
  // The last one alike at first and CR LF from its middle on: as the answer,
  // it is plain (one byte of whitespace after each token) only up to there.
  const std::string outputs[] = {each(answer, "\n", "\r\n"),
                                 each(answer, "\n", " \n"),
                                 each(answer, " ", "  "),
                                 each(answer, "Word", "WORD"),
                                 each(each(answer, "\n", "\r\n"), " ", "\t\t"),
                                 answer.substr(0, 1037) + each(answer.substr(1037), "\n", "\r\n")};
  TokenOptions options = Plain();
  for (const std::string& output : outputs) {
    for (int tier : {2, 1, 0}) {
      Current = OneByOneOptions = options;
      AllowTier(tier);
      Outcome whole = Compare(output, answer, CompareWithCurrent);
      AllowTier(2);
      EXPECT_EQ(whole, Ok(static_cast<int>(SplitTokens(answer).tokens.size())));
      for (std::size_t at = 1000; at < 1140; ++at) {
        // A token split, one deleted byte, or a token lengthened or changed.
        std::string changed = output;
        if (at % 3 == 0) changed.insert(at, " ");
        else if (at % 3 == 1) changed.erase(at, 1);
        else if (std::string(" \t\n\v\f\r").find(changed[at]) != std::string::npos) changed.insert(at, "x");
        else changed[at] = changed[at] == '9' ? '0' : '9';
        AllowTier(tier);
        Outcome fast = Compare(changed, answer, CompareWithCurrent);
        AllowTier(2);
        ASSERT_EQ(fast, Compare(changed, answer, CompareOneByOne)) << "at " << at << ", tier " << tier;
        // And the other way round: the answer's whitespace the one that differs.
        AllowTier(tier);
        fast = Compare(answer, changed, CompareWithCurrent);
        AllowTier(2);
        ASSERT_EQ(fast, Compare(answer, changed, CompareOneByOne)) << "reversed, at " << at << ", tier " << tier;
      }
    }
  }
}

// An answer with CR LF against an output with one byte of whitespace after
// each token: the pass packs the answer and takes the output as it is, many
// rounds of it; a token changed far into the pair is named on the lines
// token by token names, on either side, and so too the other way round.
TEST_F(TokenCompareTest, ChangesFarIntoACrLfAnswerNameTheLinesTokenByTokenDoes) {
  for (int tier : {2, 1, 0}) {
    for (int changed : {150, 350, 399}) {
      std::string output, answer;
      for (int line = 1; line <= 400; ++line) {
        std::string tokens = std::to_string(line * 7919 % 100003) + " " + std::to_string(line % 97);
        answer += tokens + "\r\n";
        output += (line == changed ? tokens + "9" : tokens) + "\n";
      }
      Current = OneByOneOptions = Plain();
      for (bool reversed : {false, true}) {
        const std::string& out = reversed ? answer : output;
        const std::string& ans = reversed ? output : answer;
        AllowTier(tier);
        Outcome fast = Compare(out, ans, CompareWithCurrent);
        AllowTier(2);
        EXPECT_EQ(fast.exitCode, 1);
        EXPECT_EQ(fast, Compare(out, ans, CompareOneByOne))
            << "tier " << tier << ", line " << changed << (reversed ? ", reversed" : "");
      }
    }
  }
}

// Bytes whose low six bits are those of a byte of whitespace ('I' to 'M',
// '`', and such bytes from 128 on) are token bytes: a pair with them in
// every token and whitespace apart on every line is accepted with every
// token counted, and one of them made a space, or a space made one of
// them, is found where token by token finds it, on both sides.
TEST_F(TokenCompareTest, BytesLikeWhitespaceInTheirLowBitsAreTokenBytes) {
  const std::string alike = "IJKLM`\x89\x8a\x8b\x8c\x8d\xa0\xc9\xcd\xe0";
  std::string answer;
  for (int line = 1; line <= 200; ++line) {
    answer += std::to_string(line) + alike[line % alike.size()] + " " + alike.substr(line % 7, 3) + '\n';
  }
  std::string output;
  for (char byte : answer) output += byte == '\n' ? std::string(" \n") : std::string(1, byte);
  Current = OneByOneOptions = CaseSensitive();
  for (int tier : {2, 1, 0}) {
    AllowTier(tier);
    Outcome whole = Compare(output, answer, CompareWithCurrent);
    AllowTier(2);
    EXPECT_EQ(whole, Ok(static_cast<int>(SplitTokens(answer).tokens.size()))) << "tier " << tier;
    for (std::size_t at = 700; at < 1200; at += 37) {
      std::string changed = output;
      const std::size_t space = changed.find(' ', at), other = changed.find_first_of(alike, at);
      if (at % 2 == 0)
        changed[space] = alike[at % alike.size()];
      else
        changed[other] = ' ';
      for (bool reversed : {false, true}) {
        const std::string& out = reversed ? answer : changed;
        const std::string& ans = reversed ? changed : answer;
        AllowTier(tier);
        Outcome fast = Compare(out, ans, CompareWithCurrent);
        AllowTier(2);
        EXPECT_EQ(fast.exitCode, 1) << "at " << at << ", tier " << tier;
        ASSERT_EQ(fast, Compare(out, ans, CompareOneByOne)) << "at " << at << ", tier " << tier;
      }
    }
  }
}

// Every byte that is not whitespace, within a token amid lines whose
// whitespace differs: against a space there, and against the same byte in
// the other letter case (case-insensitive), each found as token by token
// finds it; so too byte 26 at the same place on both sides.
TEST_F(TokenCompareTest, EveryTokenByteAndItsOtherCaseAsTokenByToken) {
  auto repeated = [](const std::string& line, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) text += line;
    return text;
  };
  struct Pair {
    std::string output, answer;
  };
  std::vector<Pair> pairs;
  for (int byte = 0; byte < 256; ++byte) {
    if ((byte >= 9 && byte <= 13) || byte == 32 || byte == 26) continue;
    const std::string token = std::string("a") + static_cast<char>(byte) + "b";
    const std::string other = std::string("a") + static_cast<char>(byte ^ 0x20) + "b";
    const std::string before = repeated("1 2\r\n", 20), after = repeated("3 4\r\n", 30);
    const std::string answerBefore = repeated("1 2\n", 20), answerAfter = repeated("3 4\n", 30);
    pairs.push_back({before + token + " 5\r\n" + after, answerBefore + "a b 5\n" + answerAfter});
    pairs.push_back({before + token + " 5\r\n" + after, answerBefore + other + " 5\n" + answerAfter});
  }
  pairs.push_back({repeated("1 2\r\n", 20) + "\x1a" + repeated(" 3\r\n", 30),
                   repeated("1 2\n", 20) + "\x1a" + repeated(" 4\n", 30)});
  Current = OneByOneOptions = Plain();
  for (int tier : {2, 1, 0}) {
    for (const Pair& pair : pairs) {
      for (bool reversed : {false, true}) {
        const std::string& out = reversed ? pair.answer : pair.output;
        const std::string& ans = reversed ? pair.output : pair.answer;
        AllowTier(tier);
        Outcome fast = Compare(out, ans, CompareWithCurrent);
        AllowTier(2);
        ASSERT_EQ(fast, Compare(out, ans, CompareOneByOne))
            << "tier " << tier << ": " << ::testing::PrintToString(out.substr(100, 12))
            << (reversed ? ", reversed" : "");
      }
    }
  }
}

// Whitespace apart on every line of a pair of several blocks: the pass runs
// up to each block's end (a sanitizer build sees any read past it), the
// pair is accepted with every token counted, and a token changed in the
// third block is named as token by token names it; either way round.
TEST_F(TokenCompareTest, WhitespaceApartOverManyBlocksAsTokenByToken) {
  std::string plain, crLf;
  for (int line = 1; plain.size() < 2600000; ++line) {
    const std::string tokens = std::to_string(line * 7919LL % 100003) + " " + std::to_string(line % 89);
    plain += tokens + "\n";
    crLf += tokens + "\r\n";
  }
  std::string changed = crLf;
  changed[changed.find(' ', 2300000) - 1] = 'x';
  Current = OneByOneOptions = Plain();
  const int tokens = static_cast<int>(SplitTokens(plain).tokens.size());
  for (int tier : {2, 1}) {
    for (bool reversed : {false, true}) {
      AllowTier(tier);
      Outcome whole = reversed ? Compare(plain, crLf, CompareWithCurrent) : Compare(crLf, plain, CompareWithCurrent);
      Outcome wrong = reversed ? Compare(plain, changed, CompareWithCurrent) : Compare(changed, plain, CompareWithCurrent);
      AllowTier(2);
      EXPECT_EQ(whole, Ok(tokens)) << "tier " << tier << (reversed ? ", reversed" : "");
      EXPECT_EQ(wrong, reversed ? Compare(plain, changed, CompareOneByOne) : Compare(changed, plain, CompareOneByOne))
          << "tier " << tier << (reversed ? ", reversed" : "");
      EXPECT_EQ(wrong.exitCode, 1);
    }
  }
}

}  // namespace
}  // namespace judgekit::testing
