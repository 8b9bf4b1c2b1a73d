// Comments in pieces: delivering them in chunks, or whole with quotes bounded.
#include "run/comment_pieces.h"

#include "judgekit/comments.h"
#include "streams/stream_internals.h"

namespace judgekit {

namespace {

// Static like the streams' blocks, so that a small stack is enough. Larger
// than standard output's buffer, so a chunk is written straight from here,
// and large enough that a quoted line of hundreds of MiB costs few calls.
char Chunk[1 << 18];

}  // namespace

void ForEachChunk(CommentPieces comment, void (*put)(void* context, std::string_view chunk), void* context) {
  for (const CommentPiece& piece : comment) {
    if (piece.stream == nullptr) {
      put(context, piece.text);
      continue;
    }
    for (std::uint64_t done = 0; done < piece.length;) {
      std::size_t length =
          piece.length - done < sizeof Chunk ? static_cast<std::size_t>(piece.length - done) : sizeof Chunk;
      if (!ReadBack(*piece.stream, piece.offset + done, length, Chunk)) break;
      put(context, std::string_view(Chunk, length));
      done += length;
    }
  }
}

std::string BoundedComment(CommentPieces comment) {
  std::string text;
  for (const CommentPiece& piece : comment) {
    if (piece.stream == nullptr) {
      text += piece.quote ? Shortened(piece.text, QuoteBound) : std::string(piece.text);
      continue;
    }
    // One byte beyond the bound tells Shortened the quote goes on.
    std::uint64_t wanted = piece.quote && piece.length > QuoteBound ? QuoteBound + 1 : piece.length;
    std::string quoted;
    if (!ReadBack(*piece.stream, piece.offset, static_cast<std::size_t>(wanted), quoted)) quoted.clear();
    text += piece.quote ? Shortened(quoted, QuoteBound) : quoted;
  }
  return text;
}

void FaultPieces(InStream& stream, Verdict verdict, CommentPieces comment) {
  if (StreamAccess::Role(stream) == RoleOutput) FinishPieces(verdict, comment);
  // Blamed on the jury's file, named after the comment.
  std::string named = " (" + StreamAccess::Name(stream) + ")";
  constexpr std::size_t Most = 8;
  CommentPiece pieces[Most + 1];
  std::size_t count = 0;
  for (const CommentPiece& piece : comment)
    if (count < Most) pieces[count++] = piece;
  pieces[count++] = CommentPiece{named};
  FinishPieces(VerdictFail, CommentPieces(pieces, count));
}

}  // namespace judgekit
