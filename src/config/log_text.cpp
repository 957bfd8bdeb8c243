/*
 * Makes a bounded, printable copy of a text, byte by byte.
 */
#include "config/log_text.h"

#include <algorithm>

namespace cub {

std::string LoggableText(std::string_view text, std::size_t maxBytes) {
  std::string out;
  const std::size_t n = std::min(text.size(), maxBytes);
  out.reserve(n + 32);
  for (std::size_t i = 0; i < n; ++i) {
    // Where char is signed, UTF-8 bytes from 0x80 up would compare as negative and turn into '?'.
    const auto c = static_cast<unsigned char>(text[i]);
    out.push_back((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F ? '?' : char(c));
  }
  // With maxBytes 4, "abcdef" gives "abcd... (6 bytes)": the note comes on top of the limit.
  if (text.size() > maxBytes) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace cub
