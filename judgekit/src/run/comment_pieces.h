// Comments made of pieces: text, and ranges of a sized stream's file that are
// copied from the file when the comment is delivered, never held whole. The
// classic convention delivers every byte, in bounded chunks; the package and
// CMS conventions build the comment with each quote shortened (QuoteBound).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "judgekit/in_stream.h"
#include "judgekit/verdicts.h"

namespace judgekit {

struct CommentPiece {
  std::string_view text;         // the piece's bytes, unless stream is set:
  InStream* stream = nullptr;    // then length bytes of its file (sized) at offset
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
  bool quote = false;            // quoted text, shortened where quotes are bounded
};
using CommentPieces = std::span<const CommentPiece>;

// Bytes a quote keeps where quotes are bounded, before ShortenedMark.
inline constexpr std::size_t QuoteBound = 1 << 16;

// Finish for a comment in pieces; Finish(verdict, text) is the one-piece case.
[[noreturn]] void FinishPieces(Verdict verdict, CommentPieces comment);
// InStream::Fault for a comment in pieces.
[[noreturn]] void FaultPieces(InStream& stream, Verdict verdict, CommentPieces comment);

// Hands the comment's bytes to put in order, a file range in chunks of at most
// 256 KiB from one static buffer; a file that fails under us loses the rest of
// its range.
void ForEachChunk(CommentPieces comment, void (*put)(void* context, std::string_view chunk), void* context);

template <typename Put>
void ForEachChunk(CommentPieces comment, Put put) {
  ForEachChunk(
      comment, [](void* context, std::string_view chunk) { (*static_cast<Put*>(context))(chunk); }, &put);
}

// The comment whole, each quote shortened to QuoteBound bytes (then
// ShortenedMark): only that much of a file range is read.
std::string BoundedComment(CommentPieces comment);

}  // namespace judgekit
