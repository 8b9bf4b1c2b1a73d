// What the problem package format's conventions share: the checker's
// (package_format.cpp) and the interactive and multi-pass validator's
// (package_interactive.cpp) read the same arguments and write the same
// feedback files; the latter appends to judgemessage.txt, which persists
// between passes.
#pragma once

#include <string_view>

#include "judgekit/verdicts.h"
#include "run/comment_pieces.h"

namespace judgekit {

inline constexpr int PackageAccepted = 42;
inline constexpr int PackageRejected = 43;
// judgekit's one judge-error code there; any but 42 and 43 is one.
inline constexpr int PackageJudgeError = 1;

// Reads <input-file> <answer-file> <feedback-dir> [<flags>...]: names the
// files read and the feedback directory, and reads the flags against the
// checker's declaration; a FAIL with usage for too few arguments.
void ReadPackageArguments(std::string_view usage);

// Writes a file in the feedback directory (created, or emptied; appended to
// when append is set), unless it is a file the run reads. False when it
// cannot be written.
bool WriteFeedbackFile(std::string_view fileName, std::string_view text, bool append = false);
// The FAIL for a feedback directory that cannot be written.
[[noreturn]] void FeedbackFailed();

// Delivers a verdict or a score as the package format does: the message in
// judgemessage.txt (appended to when append is set), the score in the file
// the checker's flags choose, the exit code.
[[noreturn]] void DeliverPackageVerdict(Verdict verdict, CommentPieces comment, bool append);
[[noreturn]] void DeliverPackageScoreTo(double score, std::string_view comment, bool append);

}  // namespace judgekit
