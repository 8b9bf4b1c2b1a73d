// InStream::ReadReal: a real number parsed as its token streams past, so a
// token of any length costs no memory. Each block's part of the token goes
// through the grammar ParseReal uses (real_grammar.h), so it gives the bits
// ParseReal gives for the whole token. The token is held, or read back from
// a sized file, only when a comment must quote it.
#include <string>

#include "judgekit/in_stream.h"
#include "run/comment_pieces.h"
#include "judgekit/real_reading.h"
#include "reals/real_grammar.h"
#include "streams/byte_vectors.h"
#include "streams/stream_internals.h"

namespace judgekit {

namespace {

namespace v = vectors;

// Longer tokens of a sized file are read back from it for a comment rather
// than kept as they pass.
constexpr std::size_t KeptTokenLimit = 1 << 16;

}  // namespace

Real80 InStream::ReadReal() {
  if (!strict) SkipWhile(BlankSet);
  const std::uint64_t start = Offset();
  RealText text;
  bool ended = false;  // a zero byte ends the text; the token goes on
  bool keep = true;    // the token so far is in `kept`
  std::string kept;
  const v::Bytes tab = v::Splat(9), lf = v::Splat(10), cr = v::Splat(13), eof = v::Splat(26),
                 space = v::Splat(32), nul = v::Splat(0);
  for (;;) {
    if (position == filled) Refill();
    const unsigned char* from = buffer + position;
    std::size_t n = filled - position;
    // The token's bytes in this block, up to its stop byte or a zero byte;
    // digits that change nothing first, in one scan.
    std::size_t inert = ended ? 0 : text.PassInertDigits(from, n);
    std::size_t length = inert + v::Run<true>(from + inert, n - inert, [&](v::Bytes x) {
      return v::Or(
          v::Or(v::Or(v::Equal(x, tab), v::Equal(x, lf)), v::Or(v::Equal(x, cr), v::Equal(x, space))),
          v::Or(v::Equal(x, eof), ended ? v::Zero() : v::Equal(x, nul)));
    });
    if (!ended) text.Take(from + inert, length - inert);
    bool atNul = length < n && from[length] == 0;
    if (atNul) ended = true;
    std::size_t passed = length + (atNul ? 1 : 0);
    if (keep) {
      if (sized && hasFile && kept.size() + passed > KeptTokenLimit) {
        keep = false;
        std::string().swap(kept);
      } else {
        kept.append(reinterpret_cast<const char*>(from), passed);
      }
    }
    if (passed < n) {
      position += static_cast<std::uint32_t>(passed);
      if (!atNul) break;
      continue;
    }
    Skip(static_cast<std::uint32_t>(n));
  }
  // A zero byte ends the number for realcheck's lenient reading; a strict
  // format's token holding one is no number.
  if (text.Valid() && !(strict && ended)) return text.Value();
  // A token too long to keep is quoted as a range of its file, copied when the
  // comment is delivered and never held whole.
  const CommentPiece comment[] = {
      {"Expected real instead of \""},
      keep ? CommentPiece{kept, nullptr, 0, 0, true}
           : CommentPiece{{}, this, start, Offset() - start, true},
      {"\""},
  };
  FaultPieces(*this, VerdictPresentationError, comment);
}

}  // namespace judgekit
