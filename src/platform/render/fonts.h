#pragma once
// Font choice and text measurement. Our fonts: DejaVu Sans (regular and bold) for Latin text
// and WenQuanYi Micro Hei for Chinese; no font falls back to another, so the font is chosen per
// string: any CJK character picks WenQuanYi.
#include <string_view>

namespace eng {

enum class FontStyle { Normal, Bold };
enum class FontFile { DejaVuSans, DejaVuSansBold, WenQuanYiMicroHei, WenQuanYiMicroHeiBold };
/// A language's preferred family (localisation sets it); Auto picks by the characters alone.
enum class FontFamily { Auto, DejaVuSans, WenQuanYiMicroHei };

/// The font file that can show every character of text in the given style: WenQuanYi when the
/// text has a CJK character or WenQuanYi is preferred (it has Latin letters too), else DejaVu.
FontFile ResolveFont(FontStyle style, std::string_view utf8, FontFamily preferred = FontFamily::Auto);
/// True for a code point of the CJK blocks (ideographs, kana, hangul, CJK punctuation, fullwidth).
bool IsCjk(char32_t c);
/// Decodes one UTF-8 code point at i and advances i; U+FFFD for a bad sequence.
char32_t NextCodePoint(std::string_view s, std::size_t& i);

/// Width and height of text as a backend draws it, in pixels at a pixel size.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  /// Advance width of a single line.
  virtual float Width(FontFile font, int pixelSize, std::string_view utf8) = 0;
  /// Distance between the baselines of two lines.
  virtual float LineHeight(FontFile font, int pixelSize) = 0;
};

/// Metrics without fonts (null and recording backends): fixed advances close to DejaVu's.
class ApproximateFontMetrics : public FontMetrics {
 public:
  float Width(FontFile font, int pixelSize, std::string_view utf8) override;
  float LineHeight(FontFile font, int pixelSize) override;
};

}  // namespace eng
