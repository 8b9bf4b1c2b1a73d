// The classic convention's report file, plain or XML.
#pragma once

#include <string>
#include <string_view>

#include "judgekit/verdicts.h"
#include "run/comment_pieces.h"

namespace judgekit {

// The line end of the classic console and report.
inline constexpr std::string_view ClassicLineEnd = "\r\n";

// Writes the report of a verdict 0..3 to the file named fileName (XML when
// xml is set); word is the verdict's console word. The comment's file ranges
// are copied in chunks. True when the whole report reached the file and the
// file was closed.
bool WriteReport(const std::string& fileName, bool xml, Verdict reported, std::string_view word,
                 CommentPieces comment);

}  // namespace judgekit
