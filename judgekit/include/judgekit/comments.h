// Comments that quote a contestant's text: kept short whatever the output
// holds, so that a comment and a report stay small.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace judgekit {

// What a shortened text ends with.
inline constexpr std::string_view ShortenedMark = "...";

// The text itself when it has at most limit bytes; otherwise its first limit
// bytes, fewer when that would split a UTF-8 sequence, then ShortenedMark.
std::string Shortened(std::string_view text, std::size_t limit);

}  // namespace judgekit
