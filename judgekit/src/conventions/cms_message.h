// Text CMS takes as a message: CMS refuses standard error that is not UTF-8
// or holds a control character or a code point from 0x7F to 0xBF, and the
// evaluation then fails.
#pragma once

#include <string>
#include <string_view>

namespace judgekit {

// The text with every byte CMS would refuse replaced: a control byte
// (below 32, or 127) by '.', a code point from 0x80 to 0xBF by one '?', and
// each byte that is no part of a well-formed UTF-8 sequence (overlong forms,
// surrogates, beyond U+10FFFF, cut short) by '?'.
std::string CmsSafeText(std::string_view text);

}  // namespace judgekit
