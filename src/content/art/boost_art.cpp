#include "content/art/boost_art.h"

#include "content/art/canvas.h"
#include "content/art/palette.h"

namespace cub::art {

using eng::Color;
using eng::Vec2;

namespace {

Paint Vertical(float y0, float y1, std::initializer_list<Stop> stops) { return Paint::Linear({0, y0}, {0, y1}, stops); }

// A glyph in white with the ink outline and a soft drop shadow, as the button icons are drawn.
void InkedGlyph(Canvas& cv, const Shape& glyph, const Paint& face) {
  cv.Shadow(glyph, {0, 3}, 3, WithAlpha(Color::Black(), 0.35f));
  cv.Fill(Grow(glyph, 3.5f), ui::kInk);
  cv.Fill(glyph, face);
}

}  // namespace

eng::Bitmap BoostAimIcon() {
  Canvas cv(96, 96);
  const Vec2 c{48, 50};
  Shape ring = Outline(Circle(c, 27), 6);
  Shape hairs = Union(Union(Capsule({48, 12}, {48, 34}, 3.5f), Capsule({48, 66}, {48, 88}, 3.5f)),
                      Union(Capsule({10, 50}, {32, 50}, 3.5f), Capsule({64, 50}, {86, 50}, 3.5f)));
  InkedGlyph(cv, Union(ring, hairs), Vertical(14, 86, {{0, Color::White()}, {1, Color::Hex(0xDCE6F0)}}));
  cv.Fill(Circle(c, 6), Color::Hex(0xFF4D4D));
  cv.Fill(Outline(Circle(c, 6), 2), ui::kInk);
  return cv.ToBitmap();
}

eng::Bitmap BoostVisionIcon() {
  Canvas cv(96, 96);
  const Vec2 c{48, 50};
  Shape eye = Intersect(Circle({48, 92}, 58), Circle({48, 8}, 58));
  InkedGlyph(cv, eye, Vertical(20, 80, {{0, Color::White()}, {1, Color::Hex(0xE4ECF4)}}));
  cv.Fill(Circle(c, 17), Paint::Radial({42, 44}, 20, {{0, Color::Hex(0x9FE8FF)}, {0.6f, Color::Hex(0x2F95F2)}, {1, Color::Hex(0x1446A8)}}));
  cv.Fill(Circle(c, 7), ui::kInk);
  cv.FillSoft(Circle({42, 43}, 4), WithAlpha(Color::White(), 0.95f), 1.5f);
  cv.Fill(Outline(eye, 2.5f), ui::kInk);
  return cv.ToBitmap();
}

eng::Bitmap CheckMark() {
  Canvas cv(64, 64);
  Shape disc = Circle({32, 32}, 27);
  cv.Shadow(disc, {0, 2}, 3, WithAlpha(Color::Black(), 0.35f));
  cv.Fill(Grow(disc, 3), ui::kInk);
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
  cv.FillSoft(Ellipse({32, 18}, 17, 8), WithAlpha(Color::White(), 0.35f), 3, Blend::Atop);
  return cv.ToBitmap();
}

}  // namespace cub::art
