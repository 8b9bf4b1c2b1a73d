// Shortening quoted text for comments.
#include "judgekit/comments.h"

namespace judgekit {

std::string Shortened(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  std::size_t cut = limit;
  // A continuation byte at the cut belongs to a character that would be split.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  std::string shortened(text.substr(0, cut));
  shortened += ShortenedMark;
  return shortened;
}

}  // namespace judgekit
