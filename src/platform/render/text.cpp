/*
 * Lays out a string in its rectangle and emits one draw command per line that is neither empty nor
 * rejected by OnRaster. What the layout depends on is gathered into a Key; the drawn layout and
 * the preferred sizes each remember the key they were computed under and are measured again only
 * when it differs, so changing a public field needs no further call.
 */
#include "platform/render/text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/draw_list.h"
#include "platform/render/rect_transform.h"
#include "platform/render/render_system.h"

namespace eng {

FontMetrics& Text::Metrics() {
  static ApproximateFontMetrics approx;
  // A render system's backend, and so its metrics, stay as they were made; only a render
  // system made or freed can change the answer.
  if (const std::uint64_t g = RenderSystem::generation(); metricsGeneration_ != g) {
    auto* rs = world().Service<RenderSystem>();
    metrics_ = rs && rs->fontMetrics() ? rs->fontMetrics() : &approx;
    metricsGeneration_ = g;
  }
  return *metrics_;
}

TextLayoutSettings Text::Settings(Vec2 box) const {
  TextLayoutSettings s;
  s.font = font();
  s.fontSize = fontSize;
  s.lineSpacing = lineSpacing;
  s.alignment = alignment;
  s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
  s.box = box;
  return s;
}

Text::Key Text::CurrentKey() {
  Vec2 box = rectTransform().size();
  // The metrics pointer is part of the key, so a switch to other metrics causes a new layout
  // though the text is unchanged.
  return Key{text, fontSize, resizeTextMinSize, resizeTextMaxSize, lineSpacing, int(alignment), int(font()),
             horizontalOverflow == HorizontalWrapMode::Wrap, verticalOverflow == VerticalWrapMode::Truncate,
             resizeTextForBestFit, box, &Metrics()};
}

const TextLayout& Text::Layout() {
  Key k = CurrentKey();
  if (hasLayout_ && k == key_) return layout_;
  TextLayoutSettings s = Settings(k.box);
  if (resizeTextForBestFit) s.fontSize = BestFitSize(text, s, resizeTextMinSize, resizeTextMaxSize, Metrics());
  layout_ = LayoutText(text, s, Metrics());
  key_ = std::move(k);
  hasLayout_ = true;
  return layout_;
}

void Text::MatchPreferredKey() {
  Key k = CurrentKey();
  if (hasPreferredKey_ && k == preferredKey_) return;
  preferredKey_ = std::move(k);
  hasPreferredKey_ = true;
  preferredWidth_.reset();
  preferredHeight_.reset();
}

float Text::preferredWidth() {
  MatchPreferredKey();
  return PreferredUnderKey(false);
}

float Text::preferredHeight() {
  MatchPreferredKey();
  return PreferredUnderKey(true);
}

Vec2 Text::preferredSize() {
  MatchPreferredKey();
  return {PreferredUnderKey(false), PreferredUnderKey(true)};
}

// Reads the box from preferredKey_, so MatchPreferredKey has to run first. Best fit isn't applied
// here: the sizes are for fontSize as set.
float Text::PreferredUnderKey(bool height) {
  std::optional<float>& known = height ? preferredHeight_ : preferredWidth_;
  if (!known) {
    TextLayoutSettings s = Settings(preferredKey_.box);
    // The width without wrapping; the height without truncating.
    (height ? s.truncate : s.wrap) = false;
    const TextLayout l = LayoutText(text, s, Metrics());
    known = height ? l.height : l.width;
  }
  return *known;
}

namespace {
// Glyphs are made at a few sizes and scaled: a text that grows in a tween would otherwise make
// a new texture every frame.
int RasterSize(float px) {
  int p = int(std::lround(px));
  // Above 48, sizes round up to a multiple of 4: 49 to 52 all give 52, while 48 stays 48.
  if (p > 48) p = (p + 3) / 4 * 4;
  return std::clamp(p, 4, 256);
}
}  // namespace

void Text::EmitGraphic(DrawList& out, const ViewMapping& view, float alpha) {
  if (text.empty()) return;
  Color c = FinalColor(alpha);
  if (c.a <= 0) return;
  const TextLayout& l = Layout();
  Rect r = rectTransform().rect();
  Vec3 scale = transform().lossyScale();
  float pxPerUnit = std::max(std::fabs(scale.x), std::fabs(scale.y)) * view.pixelsPerUnit;
  int raster = RasterSize(float(l.fontSize) * pxPerUnit);
  const Outline* outline = object().GetComponent<Outline>();
  bool outlined = outline && outline->enabled();
  int outlinePx = 0;
  if (outlined) {
    float d = std::max(std::fabs(outline->effectDistance.x), std::fabs(outline->effectDistance.y));
    // At least 1, so an enabled outline doesn't vanish on small text: 0.3 pixels would round to 0.
    outlinePx = std::max(1, int(std::lround(d * pxPerUnit)));
  }
  FontFile f = font();
  for (const LaidOutLine& line : l.lines) {
    if (line.text.empty()) continue;
    Rect local{r.x + line.x, r.y + r.h - line.y - line.height, line.width, line.height};
    RasterQuad q = PlaceRect(transform(), local, view);
    if (!OnRaster(q, view)) continue;
    TextDraw d;
    d.text = line.text;
    d.font = f;
    d.pixelSize = raster;
    d.color = c;
    d.quad = q;
    if (outlined) {
      d.outlinePixels = outlinePx;
      d.outlineColor = outline->effectColor;
      // Multiplied so the outline fades together with the text.
      d.outlineColor.a *= c.a;
    }
    out.Add(std::move(d));
  }
}

}  // namespace eng
