#pragma once
// A text on a canvas: font style (the file is chosen per string, see fonts.h), size in canvas
// units, colour, alignment in its rectangle, line breaks, best fit, and an Outline component on
// the same object for an outline.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/render/fonts.h"
#include "platform/render/graphic.h"
#include "platform/render/text_layout.h"

namespace eng {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
 public:
  std::string text;
  FontStyle fontStyle = FontStyle::Normal;
  /// The language's font family when localisation gives one (a family without a glyph of the
  /// text still falls back to the one that has it).
  FontFamily fontFamily = FontFamily::Auto;
  int fontSize = 14;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  /// Lines below the rectangle are still drawn by default (a truncated text would vanish when a
  /// layout is a little too small).
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  Text() { raycastTarget = false; }

  /// The font file this text is drawn with.
  FontFile font() const { return ResolveFont(fontStyle, text, fontFamily); }
  /// The lines as they are drawn now (best fit applied), in canvas units.
  const TextLayout& Layout();
  /// Width and height the text needs without wrapping (remembered under the same key as the
  /// drawn layout: a text kept in view asks for them every frame).
  float preferredWidth();
  float preferredHeight();
  /// Both at once (one look at the key).
  Vec2 preferredSize();

  void EmitGraphic(DrawList& out, const ViewMapping& view, float alpha) override;

  /// Metrics used for layout: the render system's (the backend's fonts), else approximate.
  FontMetrics& Metrics();

 private:
  struct Key {
    std::string text;
    int fontSize, minSize, maxSize;
    float lineSpacing;
    int alignment, font;  // font: the file drawn with (style and family)
    bool wrap, truncate, bestFit;
    Vec2 box;
    const FontMetrics* metrics;
    bool operator==(const Key&) const = default;
  };
  Key CurrentKey();
  TextLayoutSettings Settings(Vec2 box) const;
  /// Forgets the preferred sizes when the key has changed since they were measured.
  void MatchPreferredKey();
  float PreferredUnderKey(bool height);
  TextLayout layout_;
  Key key_{};
  bool hasLayout_ = false;
  Key preferredKey_{};
  bool hasPreferredKey_ = false;
  std::optional<float> preferredWidth_, preferredHeight_;
  FontMetrics* metrics_ = nullptr;
  std::uint64_t metricsGeneration_ = 0;  // RenderSystem::generation() when metrics_ was read
};

}  // namespace eng
