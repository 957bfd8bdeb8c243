#pragma once
// Breaking a text into lines inside a rectangle and placing them by alignment, measured with a
// backend's font metrics; and the best-fit search for the largest size that fits.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/fonts.h"

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

struct TextLayoutSettings {
  FontFile font = FontFile::DejaVuSans;
  int fontSize = 14;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;       // break lines at the rectangle's width
  bool truncate = false;  // drop lines that do not fit the rectangle's height
  Vec2 box{100, 30};      // the rectangle's size
};

struct LaidOutLine {
  std::string text;
  float x = 0, y = 0;     // the line box's upper-left corner, from the box's upper-left, y down
  float width = 0, height = 0;
};

struct TextLayout {
  std::vector<LaidOutLine> lines;
  float width = 0;        // widest line
  float height = 0;       // from the first line's top to the last line's bottom
  int fontSize = 0;
};

/// Lines of text as they fit the box: explicit line breaks, then word wrap at spaces (and
/// between CJK characters; a word wider than the box breaks between characters).
TextLayout LayoutText(std::string_view text, const TextLayoutSettings& s, FontMetrics& metrics);
/// True when the layout fits the box (every line's width when not wrapping, and the height).
bool LayoutFits(const TextLayout& l, const TextLayoutSettings& s);
/// The largest size in [minSize, maxSize] whose layout fits; minSize when none does.
int BestFitSize(std::string_view text, TextLayoutSettings s, int minSize, int maxSize, FontMetrics& metrics);

}  // namespace eng
