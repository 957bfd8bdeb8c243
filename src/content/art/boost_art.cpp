/*
 * Draws two 64x64 badges by one recipe: a soft shadow behind, a disc grown by 3 pixels as the rim,
 * then the disc itself on top, so of the grown one just the ring stays visible.
 */
#include "content/art/boost_art.h"

#include "content/art/canvas.h"
#include "content/art/palette.h"

namespace cub::art {

using eng::Color;

namespace {

Paint Vertical(float y0, float y1, std::initializer_list<Stop> stops) { return Paint::Linear({0, y0}, {0, y1}, stops); }

}  // namespace

eng::Bitmap CheckMark() {
  Canvas cv(64, 64);
  Shape disc = Circle({32, 32}, 27);
  cv.Shadow(disc, {0, 2}, 3, WithAlpha(Color::Black(), 0.35f));
  cv.Fill(Grow(disc, 3), ui::kInk);
  // The gradient runs from the disc's top to its bottom: 32 - 27 = 5 and 32 + 27 = 59.
  cv.Fill(disc, Vertical(5, 59, {{0, Color::Hex(0xA8F06A)}, {1, Color::Hex(0x2E9A28)}}));
  Shape tick = Union(Capsule({18, 33}, {28, 43}, 4.5f), Capsule({28, 43}, {47, 21}, 4.5f));
  cv.Fill(Grow(tick, 2), WithAlpha(ui::kInk, 0.6f));
  cv.Fill(tick, Color::White());
  return cv.ToBitmap();
}

eng::Bitmap CountBadge() {
  Canvas cv(64, 64);
  Shape disc = Circle({32, 32}, 27);
  cv.Shadow(disc, {0, 2}, 3, WithAlpha(Color::Black(), 0.35f));
  cv.Fill(Grow(disc, 3), Color::White());
  cv.Fill(disc, Vertical(5, 59, {{0, Color::Hex(0xFF7A6A)}, {1, Color::Hex(0xC8201E)}}));
  // Atop leaves the opacity as it is, so the gloss cannot spill past the disc and rim.
  cv.FillSoft(Ellipse({32, 18}, 17, 8), WithAlpha(Color::White(), 0.35f), 3, Blend::Atop);
  return cv.ToBitmap();
}

}  // namespace cub::art
