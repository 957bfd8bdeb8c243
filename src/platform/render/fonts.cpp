/*
 * Decodes UTF-8 and uses the code points to choose a font and estimate text size. ResolveFont and
 * Width walk a string with NextCodePoint, which moves the index forward on every call, so their
 * loops end even on malformed bytes.
 */
#include "platform/render/fonts.h"

namespace eng {

char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  // Stays -1 when the lead byte matches no pattern, such as a stray continuation byte.
  int extra = -1;
  char32_t c = 0;
  if (b < 0x80) { extra = 0; c = b; }
  else if ((b >> 5) == 0x6) { extra = 1; c = b & 0x1F; }
  else if ((b >> 4) == 0xE) { extra = 2; c = b & 0x0F; }
  else if ((b >> 3) == 0x1E) { extra = 3; c = b & 0x07; }
  if (extra < 0) { ++i; return U'\uFFFD'; }
  for (int k = 1; k <= extra; ++k) {
    const std::size_t at = i + std::size_t(k);
    // Skips only the lead byte, so a valid character right after a cut-off sequence is still
    // decoded.
    if (at >= s.size() || (byte(at) & 0xC0) != 0x80) { ++i; return U'\uFFFD'; }
    // Each continuation byte adds six bits: E4 B8 AD gives 0x4, 0x138, then 0x4E2D.
    c = (c << 6) | (byte(at) & 0x3F);
  }
  i += std::size_t(extra) + 1;
  return c;
}

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

FontFile ResolveFont(FontStyle style, std::string_view utf8, FontFamily preferred) {
  bool cjk = preferred == FontFamily::WenQuanYiMicroHei;
  for (std::size_t i = 0; i < utf8.size() && !cjk;) cjk = IsCjk(NextCodePoint(utf8, i));
  bool bold = style == FontStyle::Bold;
  if (cjk) return bold ? FontFile::WenQuanYiMicroHeiBold : FontFile::WenQuanYiMicroHei;
  return bold ? FontFile::DejaVuSansBold : FontFile::DejaVuSans;
}

float ApproximateFontMetrics::Width(FontFile font, int px, std::string_view utf8) {
  float w = 0;
  bool bold = font == FontFile::DejaVuSansBold || font == FontFile::WenQuanYiMicroHeiBold;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = NextCodePoint(utf8, i);
    // Advances are fractions of the pixel size: "ab " in regular at 20 pixels is (0.6 + 0.6 +
    // 0.32) * 20 = 30.4.
    w += IsCjk(c) ? 1.0f : c == U' ' ? 0.32f : (bold ? 0.68f : 0.6f);
  }
  return w * float(px);
}

float ApproximateFontMetrics::LineHeight(FontFile, int px) { return 1.17f * float(px); }

}  // namespace eng
