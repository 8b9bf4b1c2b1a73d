// tokencheck: the output and the answer as runs of tokens between runs of
// whitespace. Both are scanned in place, block by block, in step: a token
// is never built whole, only its first bytes are kept for a comment and,
// while it can still be a number that a tolerance applies to, the little a
// number's value depends on (token_number.h). Memory stays the same
// whatever the tokens' lengths. Long stretches that are alike are passed
// first, by vector (alike_spans.h); the tokens here are the ones they stop
// at, and every comment is made here.
#include "token_compare.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "judgekit/comments.h"
#include "judgekit/in_stream.h"
#include "judgekit/real_printing.h"
#include "judgekit/real_tolerance.h"
#include "judgekit/verdicts.h"
#include "alike_spans.h"
#include "streams/byte_vectors.h"
#include "token_number.h"

namespace tokencheck {

using judgekit::InStream;

namespace {

// Bytes of a token that a comment may quote, and one more to tell a
// shortened quote.
constexpr std::size_t QuoteKeep = judgekit::QuoteLength + 1;

struct ByteTable {
  bool space[256];  // whitespace between tokens
  bool stop[256];   // ends a token: whitespace or the end of the data
  unsigned char folded[256];
  constexpr ByteTable() : space{}, stop{}, folded{} {
    for (unsigned char byte : {9, 10, 11, 12, 13, 32}) space[byte] = stop[byte] = true;
    stop[judgekit::EndMarker] = true;
    for (int byte = 0; byte < 256; ++byte)
      folded[byte] = static_cast<unsigned char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
  }
};
constexpr ByteTable Bytes;
// Every byte that may end a token is at most 32, so a vector finds candidates.
static_assert(judgekit::EndMarker <= 32);

// How many bytes at the start of the span belong to the current token.
std::size_t TokenRun(std::span<const unsigned char> span) {
  namespace v = judgekit::vectors;
  const unsigned char* p = span.data();
  const std::size_t n = span.size();
  std::size_t i = 0;
  for (; i + v::Width <= n; i += v::Width) {
    for (std::uint32_t low = v::Bits(v::AtMost(v::Load(p + i), 32)); low != 0; low &= low - 1) {
      std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(low));
      if (Bytes.stop[p[at]]) return at;
    }
  }
  while (i < n && !Bytes.stop[p[i]]) ++i;
  return i;
}

bool SameText(const unsigned char* a, const unsigned char* b, std::size_t count, bool caseSensitive) {
  if (std::memcmp(a, b, count) == 0) return true;
  if (caseSensitive) return false;
  for (std::size_t i = 0; i < count; ++i)
    if (Bytes.folded[a[i]] != Bytes.folded[b[i]]) return false;
  return true;
}

// Passes a run of whitespace, counting its line feeds.
void PassSpace(InStream& stream, std::int64_t& line) {
  for (;;) {
    std::span<const unsigned char> rest = stream.Available();
    std::size_t i = 0;
    while (i < rest.size() && Bytes.space[rest[i]]) line += rest[i++] == 10;
    if (i == 0) return;
    bool more = i == rest.size();
    stream.Skip(static_cast<std::uint32_t>(i));
    if (!more) return;
  }
}

// Passes the identical start of both whitespace runs; true when the runs
// are identical, else each is passed to its own end.
bool PassSameSpace(InStream& output, InStream& answer, std::int64_t& outputLine, std::int64_t& answerLine) {
  for (;;) {
    std::span<const unsigned char> out = output.Available(), ans = answer.Available();
    const std::size_t n = std::min(out.size(), ans.size());
    std::size_t i = 0;
    std::int64_t lineFeeds = 0;
    while (i < n && out[i] == ans[i] && Bytes.space[out[i]]) lineFeeds += out[i++] == 10;
    outputLine += lineFeeds;
    answerLine += lineFeeds;
    if (i != 0) {
      output.Skip(static_cast<std::uint32_t>(i));
      answer.Skip(static_cast<std::uint32_t>(i));
    }
    // Past the end of the shorter block the runs go on in the next one.
    if (i < n) break;
  }
  if (!Bytes.space[output.Current()] && !Bytes.space[answer.Current()]) return true;
  PassSpace(output, outputLine);
  PassSpace(answer, answerLine);
  return false;
}

// The first bytes of the token at the cursor, for a comment.
std::string QuoteToken(InStream& stream) {
  std::string quote;
  while (quote.size() < QuoteKeep) {
    std::span<const unsigned char> rest = stream.Available();
    std::size_t run = std::min(TokenRun(rest), QuoteKeep - quote.size());
    if (run == 0) break;
    quote.append(reinterpret_cast<const char*>(rest.data()), run);
    stream.Skip(static_cast<std::uint32_t>(run));
  }
  return quote;
}

std::string Quoted(const std::string& quote) {
  std::string quoted(1, '"');
  quoted += judgekit::Shortened(quote, judgekit::QuoteLength);
  quoted += '"';
  return quoted;
}

// "token 3 (line 2)", or with each file's line where they differ.
std::string Place(std::int64_t token, std::int64_t outputLine, std::int64_t answerLine) {
  std::string place = "token " + std::to_string(token) + " (line " + std::to_string(outputLine);
  if (answerLine != outputLine) place += " of the output, line " + std::to_string(answerLine) + " of the answer";
  return place + ")";
}

std::string Tokens(std::int64_t count) { return std::to_string(count) + (count == 1 ? " token" : " tokens"); }

[[noreturn]] void Wrong(std::string comment) {
  comment[0] = static_cast<char>(comment[0] - ('a' - 'A') * (comment[0] >= 'a' && comment[0] <= 'z'));
  judgekit::Finish(judgekit::VerdictWrongAnswer, comment);
}

// One file's side of the token pair being compared.
struct TokenSide {
  InStream& stream;
  std::string quote;  // the first QuoteKeep bytes at most
  TokenNumber number;
  bool ended;
  bool Settled() const { return ended || quote.size() >= QuoteKeep; }
  void Feed(const unsigned char* bytes, std::size_t count, bool asNumber) {
    if (quote.size() < QuoteKeep)
      quote.append(reinterpret_cast<const char*>(bytes), std::min(count, QuoteKeep - quote.size()));
    if (asNumber && number.Alive()) number.Feed(bytes, count);
    stream.Skip(static_cast<std::uint32_t>(count));
  }
};

// Compares the tokens at both cursors; ends the run at a difference.
void CompareToken(const TokenOptions& options, std::int64_t token, std::int64_t outputLine,
                  std::int64_t answerLine) {
  const bool tolerance = options.absolute || options.relative;
  TokenSide out{judgekit::OutputStream, {}, StartNumber(), false};
  TokenSide ans{judgekit::AnswerStream, {}, StartNumber(), false};
  bool equal = true;  // the bytes passed so far are alike
  for (;;) {
    // A side is read on while the outcome or its comment may still depend
    // on its bytes: the rest of a long token that is plainly different is
    // never read.
    const bool numbers = tolerance && ans.number.Alive();
    const bool readAnswer = !ans.ended && (equal || !ans.Settled() || numbers);
    const bool readOutput = !out.ended && (equal || !out.Settled() || (numbers && out.number.Alive()));
    if (!readAnswer && !readOutput) break;
    std::span<const unsigned char> outRest = out.stream.Available(), ansRest = ans.stream.Available();
    std::size_t outRun = readOutput ? TokenRun(outRest) : 0;
    std::size_t ansRun = readAnswer ? TokenRun(ansRest) : 0;
    if (readOutput && readAnswer) {
      if (outRun == 0 || ansRun == 0) {
        out.ended = outRun == 0;
        ans.ended = ansRun == 0;
        equal = equal && out.ended && ans.ended;
        continue;
      }
      std::size_t common = std::min(outRun, ansRun);
      equal = equal && SameText(outRest.data(), ansRest.data(), common, options.caseSensitive);
      out.Feed(outRest.data(), common, numbers);
      ans.Feed(ansRest.data(), common, numbers);
    } else if (readOutput) {
      if (outRun == 0) out.ended = true;
      else out.Feed(outRest.data(), outRun, numbers);
    } else {
      if (ansRun == 0) ans.ended = true;
      else ans.Feed(ansRest.data(), ansRun, numbers);
    }
  }
  if (equal) return;

  const std::string place = Place(token, outputLine, answerLine);
  const std::string expected = Quoted(ans.quote), found = Quoted(out.quote);
  if (tolerance && ans.number.Complete()) {
    if (!out.number.Complete()) Wrong(place + ": expected the number " + expected + ", found " + found);
    judgekit::Real80 a = ans.number.Value(), s = out.number.Value();
    if (options.absolute && judgekit::WithinTolerance(a, s, judgekit::ToleranceAbsolute, options.absoluteTolerance))
      return;
    if (options.relative && judgekit::WithinTolerance(a, s, judgekit::ToleranceRelative, options.relativeTolerance))
      return;
    Wrong(place + ": expected " + expected + ", found " + found + ", which differs by " +
          judgekit::FormatReal(judgekit::Abs(judgekit::Subtract(s, a))));
  }
  Wrong(place + ": expected " + expected + ", found " + found);
}

template <bool Spans>
[[noreturn]] void CompareTokensWith(const TokenOptions& options) {
  InStream& output = judgekit::OutputStream;
  InStream& answer = judgekit::AnswerStream;
  std::int64_t tokens = 0;  // compared and alike
  std::int64_t outputLine = 1, answerLine = 1;
  for (;;) {
    if constexpr (Spans) PassAlikeSpans(options, tokens, outputLine, answerLine);
    bool sameSpace = true;
    if (options.spaceChangeSensitive) {
      sameSpace = PassSameSpace(output, answer, outputLine, answerLine);
    } else {
      PassSpace(output, outputLine);
      PassSpace(answer, answerLine);
    }
    const bool outputEnds = output.AtEnd(), answerEnds = answer.AtEnd();
    if (outputEnds && answerEnds) {
      if (!sameSpace) Wrong("whitespace after the last token differs");
      judgekit::Finish(judgekit::VerdictOk, Tokens(tokens));
    }
    // Each file's next token is placed on its own line.
    if (outputEnds)
      Wrong("output too short: it ends after " + Tokens(tokens) + ", where the answer has " +
            Quoted(QuoteToken(answer)) + " as " + Place(tokens + 1, answerLine, answerLine));
    if (answerEnds)
      Wrong("output too long: the answer ends after " + Tokens(tokens) + ", where the output has " +
            Quoted(QuoteToken(output)) + " as " + Place(tokens + 1, outputLine, outputLine));
    if (!sameSpace) Wrong("whitespace before " + Place(tokens + 1, outputLine, answerLine) + " differs");
    CompareToken(options, ++tokens, outputLine, answerLine);
  }
}

}  // namespace

void CompareTokens(const TokenOptions& options) { CompareTokensWith<true>(options); }

void CompareTokensOneByOne(const TokenOptions& options) { CompareTokensWith<false>(options); }

}  // namespace tokencheck
