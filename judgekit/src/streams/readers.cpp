// The readers for custom checkers: integers, bounded words and reals, and the
// line structure of strict formats. Tokens are scanned in the block where
// they stand; only a token that crosses a block, or one quoted in a comment,
// is copied, and never more than its limit and one byte more.
#include <bit>
#include <cstring>
#include <span>
#include <string>

#include "judgekit/comments.h"
#include "judgekit/in_stream.h"
#include "judgekit/real_reading.h"
#include "platform/platform.h"
#include "streams/byte_vectors.h"
#include "streams/integers_ahead.h"
#include "streams/stream_internals.h"

namespace judgekit {

namespace {

// A token ends at a blank or at the end of the data.
constexpr CharSet TokenEndSet = MakeCharSet({9, 10, 13, 26, 32});
constexpr CharSet SpaceTabSet = MakeCharSet({9, 32});

// "-9223372036854775808": no integer in canonical form is longer.
constexpr std::size_t MaxIntegerLength = 20;

// Passes the bytes up to the first of stopSet, at most limit of them and one
// more to tell a longer run; hands each span of the block to append(bytes,
// count). Returns how many it passed, limit + 1 for a longer run.
template <typename Append>
std::size_t TakeUntil(InStream& stream, CharSet stopSet, std::size_t limit, Append append) {
  std::size_t taken = 0;
  for (;;) {
    std::span<const unsigned char> block = stream.Available();
    std::size_t end = block.size();
    if (limit - taken < end) end = limit - taken + 1;
    std::size_t at = 0;
    while (at < end && !stopSet.Contains(block[at])) ++at;
    std::uint32_t count = static_cast<std::uint32_t>(at);
    append(block.data(), count);
    taken += count;
    // The next block is loaded (by Available) only when the whole of this one was passed.
    bool stopped = at < block.size();
    stream.Skip(count);
    if (stopped || taken > limit) return taken;
  }
}

// Text for a comment, in double quotes. A text read past a reader's limit is
// shortened to that limit, so the mark shows that it went on.
std::string Quoted(std::string_view text, std::size_t limit = QuoteLength) {
  std::string quoted = "\"";
  quoted += Shortened(text, limit < QuoteLength ? limit : QuoteLength);
  quoted += '"';
  return quoted;
}

// What stands at the cursor, for a comment: a word for a blank or the end,
// else the token there, quoted and shortened.
std::string Found(InStream& stream) {
  StreamAccess::MarkFault(stream, stream.Offset());
  switch (stream.Current()) {
    case EndMarker:
      // A validator's file must hold no byte 26; a checker's data ends there.
      return StreamAccess::Validated(stream) && !StreamAccess::Exhausted(stream) ? "a byte 26" : "end of file";
    case '\n':
    case '\r': return "end of line";
    case ' ': return "a space";
    case '\t': return "a tab";
    default: break;
  }
  std::string token;
  TakeUntil(stream, TokenEndSet, QuoteLength, [&](const unsigned char* bytes, std::uint32_t count) {
    token.append(reinterpret_cast<const char*>(bytes), count);
  });
  return Quoted(token);
}

// The next token of at most maxLength bytes (blanks before it passed unless
// strict); what names it in a fault.
std::string BoundedToken(InStream& stream, std::string_view what, std::size_t maxLength) {
  if (!stream.strict) stream.SkipWhile(BlankSet);
  std::uint64_t start = stream.Offset();
  std::string token;
  std::size_t size =
      TakeUntil(stream, TokenEndSet, maxLength, [&](const unsigned char* bytes, std::uint32_t count) {
        token.append(reinterpret_cast<const char*>(bytes), count);
      });
  std::string expected = "Expected ";
  expected += what;
  if (size == 0) stream.Fault(VerdictPresentationError, expected + ", found " + Found(stream));
  if (size > maxLength) {
    StreamAccess::MarkFault(stream, start);
    stream.Fault(VerdictPresentationError, expected + " of at most " + std::to_string(maxLength) +
                                               " bytes, found " + Quoted(token, maxLength));
  }
  return token;
}

// The canonical form, given a token's digits (after an optional '-') and
// their value: 1 to 19 digits (19 always fit in 64 unsigned bits, 20 never
// fit in 63), no leading zero and no "-0", and a value within 64 bits.
bool IsCanonicalInteger(bool negative, const unsigned char* digits, std::size_t count,
                        std::uint64_t magnitude) {
  return count > 0 && count <= 19 && (digits[0] != '0' || (count == 1 && !negative)) &&
         magnitude <= 0x7FFFFFFFFFFFFFFFULL + negative;
}

// The bytes of a token in canonical integer form, as a value; false when
// they are not one or it does not fit in 64 bits.
bool ParseInteger(const unsigned char* bytes, std::size_t size, std::int64_t& value) {
  bool negative = size > 0 && bytes[0] == '-';
  const unsigned char* digits = bytes + (negative ? 1 : 0);
  std::size_t count = size - (negative ? 1 : 0);
  // A magnitude that wraps past 19 digits is rejected by the count.
  std::uint64_t magnitude = 0;
  for (std::size_t at = 0; at < count; ++at) {
    unsigned digit = static_cast<unsigned>(digits[at]) - '0';
    if (digit > 9) return false;
    magnitude = magnitude * 10 + digit;
  }
  if (!IsCanonicalInteger(negative, digits, count, magnitude)) return false;
  value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  return true;
}

constexpr std::uint64_t TenPowers[9] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// How many of the eight bytes (the first in the lowest) are digits before
// the first that is not one.
std::uint32_t LeadingDigits(std::uint64_t chunk) {
  std::uint64_t values = chunk ^ 0x3030303030303030ULL;  // a digit byte becomes 0..9
  // A byte is no digit when its high nibble is not 0 or its value is above 9;
  // a carry out of a non-digit byte spoils only bytes after it.
  std::uint64_t bad =
      (values & 0xF0F0F0F0F0F0F0F0ULL) | ((values + 0x0606060606060606ULL) & 0x1010101010101010ULL);
  return static_cast<std::uint32_t>(std::countr_zero(bad)) / 8;  // 8 for no such byte
}

// The value of the first count (1..8) digits of the chunk, combined in pairs,
// then fours, then all eight.
std::uint64_t DigitsValue(std::uint64_t chunk, std::uint32_t count) {
  std::uint64_t values = (chunk ^ 0x3030303030303030ULL) << (64 - 8 * count);  // leading zero digits
  values = values * 10 + (values >> 8);
  values = (((values & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
            (((values >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
           32;
  return static_cast<std::uint32_t>(values);
}

// LF or CR LF at the cursor, passed; the end of the file is left as it is.
// A validator's line ends are LF alone, and its last line has one.
void PassLineEnd(InStream& stream) {
  unsigned char byte = stream.Current();
  if (byte == '\n') {
    stream.Advance();
    return;
  }
  if (StreamAccess::Validated(stream))
    stream.Fault(VerdictPresentationError,
                 "Expected end of line (LF), found " + (byte == '\r' ? std::string("a CR") : Found(stream)));
  if (byte == '\r') {
    stream.Advance();
    if (stream.Current() == '\n') {
      stream.Advance();
      return;
    }
    stream.Fault(VerdictPresentationError, "Expected end of line, found a CR without LF");
  }
  if (byte == EndMarker) return;
  stream.Fault(VerdictPresentationError, "Expected end of line, found " + Found(stream));
}

// Kept out of ReadInteger, so that its usual path stays small.
// Across a block, or not an integer: a copy, enough to tell and to quote.
[[gnu::noinline]] std::int64_t ReadIntegerSlowly(InStream& stream) {
  std::uint64_t start = stream.Offset();
  unsigned char token[QuoteLength + 1];
  std::size_t size = 0;
  if (stream.Current() != EndMarker && !TokenEndSet.Contains(stream.Current())) {
    size = TakeUntil(stream, TokenEndSet, QuoteLength, [&](const unsigned char* bytes, std::uint32_t count) {
      for (std::uint32_t i = 0; i < count; ++i) token[size + i] = bytes[i];
      size += count;
    });
  }
  if (size == 0) stream.Fault(VerdictPresentationError, "Expected a 64-bit integer, found " + Found(stream));
  std::int64_t value = 0;
  if (size > MaxIntegerLength || !ParseInteger(token, size, value)) {
    StreamAccess::MarkFault(stream, start);
    stream.Fault(VerdictPresentationError,
                 "Expected a 64-bit integer, found " +
                     Quoted(std::string_view(reinterpret_cast<const char*>(token), size)));
  }
  return value;
}

// Kept out of ReadInteger too, so that its usual path needs few registers:
// any other token, parsed where it stands if it ends within this block,
// else the slow way.
[[gnu::noinline]] std::int64_t ReadIntegerInBlock(InStream& stream) {
  std::span<const unsigned char> block = stream.Available();
  const unsigned char* at = block.data();
  const unsigned char* end = at + block.size();
  bool negative = *at == '-';  // the block always holds a byte
  at += negative;
  const unsigned char* digits = at;
  std::uint64_t magnitude = 0;
  // Eight bytes at a time while they are in the block; a wrapped magnitude
  // past 19 digits is rejected by the count.
  while (end - at >= 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, at, 8);
    std::uint32_t taken = LeadingDigits(chunk);
    if (taken > 0) magnitude = magnitude * TenPowers[taken] + DigitsValue(chunk, taken);
    at += taken;
    if (taken < 8 || at - digits > 19) break;
  }
  if (end - at < 8)
    while (at < end && at - digits <= 19 && static_cast<unsigned>(*at - '0') < 10)
      magnitude = magnitude * 10 + (*at++ - '0');
  std::size_t count = static_cast<std::size_t>(at - digits);
  if (at < end && TokenEndSet.Contains(*at) && IsCanonicalInteger(negative, digits, count, magnitude)) {
    // The token's end is in the block: no byte of it is the end marker.
    stream.Skip(static_cast<std::uint32_t>(at - block.data()));
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  }
  return ReadIntegerSlowly(stream);
}

[[noreturn, gnu::noinline]] void OutOfRange(InStream& stream, std::int64_t minimum, std::int64_t maximum,
                                            std::int64_t value) {
  // The token was the value's canonical text, which ends at the cursor.
  StreamAccess::MarkFault(stream, stream.Offset() - std::to_string(value).size());
  stream.Fault(VerdictWrongAnswer, "Expected an integer from " + std::to_string(minimum) + " to " +
                                       std::to_string(maximum) + ", found " + std::to_string(value));
}

#if JUDGEKIT_AVX512_INSTANCES
const bool HasAvx512 = platform::ProcessorHasAvx512();
#endif

// A window's bytes; it is classified only where the block holds them all
// and sixteen bytes before, so that the sixteen bytes up to a token's end
// can be read whatever its length.
constexpr std::uint32_t WindowBytes = 64;
constexpr std::uint32_t WindowBehind = 16;

// From Tail + count on: sixteen lanes, the last count of them set.
constexpr unsigned char Tail[32] = {0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
                                    0,    0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

}  // namespace

// Kept out of ReadInteger, so that its usual path needs few registers.
[[gnu::noinline]] void StreamAccess::ClassifyWindow(InStream& stream) {
  using namespace vectors;
  const unsigned char* from = stream.buffer + stream.position;
  Bytes b0 = Load(from), b1 = Load(from + Width), b2 = Load(from + 2 * Width), b3 = Load(from + 3 * Width);
  const Bytes zero = Splat('0'), minus = Splat('-');
  Bytes m0 = Equal(b0, minus), m1 = Equal(b1, minus), m2 = Equal(b2, minus), m3 = Equal(b3, minus);
  stream.windowStart = stream.position;
  stream.windowMinus = Bits64(m0, m1, m2, m3);
  stream.windowNumeric = Bits64(Or(AtMost(Subtract(b0, zero), 9), m0), Or(AtMost(Subtract(b1, zero), 9), m1),
                                Or(AtMost(Subtract(b2, zero), 9), m2), Or(AtMost(Subtract(b3, zero), 9), m3));
}

bool ParsingAheadAllowed = true;

void StreamAccess::ForgetAhead(InStream& stream) {
  stream.aheadNext = 0;
  stream.aheadLimit = 0;
  stream.aheadAt[0] = 0;
  stream.aheadLoose[0] = 0;
}

std::int64_t InStream::ReadIntegerElsewhere(std::int64_t minimum, std::int64_t maximum) {
  if (position == filled) Refill();
  if (!strict) {
    // Blanks within the block here; SkipWhile when they reach its end.
    std::uint32_t at = position;
    while (at < filled && BlankSet.Contains(buffer[at])) ++at;
    if (at < filled) position = at;
    else SkipWhile(BlankSet);
  }
  std::int64_t value;
#if JUDGEKIT_AVX512_INSTANCES
  // Past what was parsed ahead, the next windows from the cursor, those
  // the block holds whole.
  if (position >= aheadLimit && filled - position >= WindowBytes && HasAvx512 && ParsingAheadAllowed) {
    aheadLimit = ParseIntegersAheadAvx512(buffer, position, filled, aheadAt, aheadLoose, aheadEnd, aheadValue);
    aheadNext = 0;
  }
  if (position < aheadLimit) {
    // The first integer parsed ahead that ends after the cursor: the usual
    // path's, unless the cursor was moved past integers or blanks.
    std::uint32_t next = aheadNext;
    while (aheadEnd[next] <= position) ++next;
    aheadNext = next;
    if (aheadAt[next] == position + 1) {
      value = aheadValue[next];
      position = aheadEnd[next];
      aheadNext = next + 1;
      if (value < minimum || value > maximum) OutOfRange(*this, minimum, maximum, value);
      return value;
    }
    // Any other token (one over 16 digits, say) the general way; the window
    // below would find none of its own. The next call's look-up then
    // starts past it.
    value = ReadIntegerInBlock(*this);
    if (position < aheadLimit) {
      while (aheadEnd[next] <= position) ++next;
      aheadNext = next;
    }
    if (value < minimum || value > maximum) OutOfRange(*this, minimum, maximum, value);
    return value;
  }
#endif
  // The usual token: its length one count of the window's bits, classified
  // by vector for several tokens at once, so that the next token's start
  // waits on no load or compare of this one's bytes; its digits turned
  // into a value sixteen at once. The window moves to the cursor when the
  // token's end is not in it.
  // The cursor's place in the window, and that of the token's end (the
  // window's end for a cursor outside it, as before it after a load).
  std::uint32_t offset = position - windowStart;
  std::uint32_t reach = offset < WindowBytes ? offset + vectors::LowOnes(windowNumeric >> offset) : WindowBytes;
  if (reach == WindowBytes && position >= WindowBehind && filled - position >= WindowBytes) {
    StreamAccess::ClassifyWindow(*this);
    offset = 0;
    reach = vectors::LowOnes(windowNumeric);
  }
  if (reach < WindowBytes) {
    std::uint32_t length = reach - offset;
    // The token is its bytes up to a token end: '-' perhaps, then 1 to 16
    // digits, the first no '0' unless it is all of "0".
    const unsigned char* token = buffer + position;
    std::uint64_t minusBits = (windowMinus >> offset) & ((std::uint64_t{1} << length) - 1);
    std::uint64_t sign = minusBits & 1;
    std::uint32_t count = length - static_cast<std::uint32_t>(sign);
    if (minusBits == sign && count - 1 < 16 && TokenEndSet.Contains(token[length]) &&
        (token[sign] != '0' || (count == 1 && sign == 0))) {
      using namespace vectors;
      Bytes digits = And(Subtract(Load(token + length - Width), Splat('0')), Load(Tail + count));
      std::uint64_t magnitude = DecimalValue(digits);
      value = static_cast<std::int64_t>((magnitude ^ (0 - sign)) + sign);
      position += length;
      if (value < minimum || value > maximum) OutOfRange(*this, minimum, maximum, value);
      return value;
    }
  }
  value = ReadIntegerInBlock(*this);
  if (value < minimum || value > maximum) OutOfRange(*this, minimum, maximum, value);
  return value;
}

std::string InStream::ReadWord(std::size_t maxLength) { return BoundedToken(*this, "a word", maxLength); }

Real80 InStream::ReadBoundedReal(std::size_t maxLength) {
  std::string token = BoundedToken(*this, "a real number", maxLength);
  ParsedReal parsed = ParseReal(token);
  // ParseReal stops at a zero byte; a token holding one is no number here.
  if (parsed.errorPosition != 0 || token.find('\0') != std::string::npos) {
    StreamAccess::MarkFault(*this, Offset() - token.size());
    Fault(VerdictPresentationError, "Expected a real number, found " + Quoted(token));
  }
  return parsed.value;
}

void InStream::ExpectSpaceElsewhere() {
  if (Current() != ' ') Fault(VerdictPresentationError, "Expected a space, found " + Found(*this));
  Advance();
}

void InStream::ExpectLineEndElsewhere() {
  if (!strict) SkipWhile(SpaceTabSet);
  PassLineEnd(*this);
}

void InStream::ExpectEnd() {
  if (!strict) SkipWhile(BlankSet);
  if (!AtEnd() || (validated && !StreamAccess::Exhausted(*this)))
    Fault(VerdictPresentationError, "Expected end of file, found " + Found(*this));
  // A text file's last line ends in a line end too.
  if (validated && Offset() > 0 && StreamAccess::LastPassed(*this) != '\n')
    Fault(VerdictPresentationError, "Expected end of line (LF), found end of file");
}

std::string InStream::ReadRestOfLine(std::size_t maxLength) {
  std::uint64_t start = Offset();
  std::string line;
  std::size_t size =
      TakeUntil(*this, LineEndSet, maxLength, [&](const unsigned char* bytes, std::uint32_t count) {
        line.append(reinterpret_cast<const char*>(bytes), count);
      });
  if (size > maxLength) {
    StreamAccess::MarkFault(*this, start);
    Fault(VerdictPresentationError, "Expected a line of at most " + std::to_string(maxLength) +
                                        " bytes, found " + Quoted(line, maxLength));
  }
  PassLineEnd(*this);
  return line;
}

void InStream::RequireFile() {
  if (hasFile) return;
  std::string message = "File not found: \"";
  message += name;
  message += '"';
  Fault(VerdictFail, message);
}

}  // namespace judgekit
