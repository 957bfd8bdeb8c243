/*
 * Paints the panel pictures in code, each function building shapes on a fresh Canvas and returning
 * it as a bitmap. Layers go down back to front: shadow, a grown copy of the silhouette as the
 * outline, the body gradient, then highlights, so the order of the calls is part of the picture.
 * The white icons share Glyph for their look, and the badge and the wheel share PaintPrize, so a
 * change to either shows in several pictures. Coordinates are canvas pixels with y pointing down.
 */
#include "content/art/panel_art.h"

#include <cmath>
#include <numbers>

#include "content/art/canvas.h"
#include "content/art/palette.h"

namespace cub::art {

using eng::Color;
using eng::Vec2;

namespace {

// Both ends sit at x 0, so the colour depends on y alone and the stops run from y0 (0) to y1 (1).
Paint Vertical(float y0, float y1, std::initializer_list<Stop> stops) { return Paint::Linear({0, y0}, {0, y1}, stops); }

// A point at `degrees` clockwise from straight up, `r` from the centre (y down).
Vec2 OnCircle(Vec2 c, float r, float degrees) {
  // With y down, subtracting the cosine puts 0 degrees at the top; 90 gives (c.x + r, c.y), the
  // right-hand side.
  const float a = degrees * std::numbers::pi_v<float> / 180.f;
  return {c.x + r * std::sin(a), c.y - r * std::cos(a)};
}

// A pie slice from `from` to `to` degrees clockwise from up.
Shape Slice(Vec2 c, float r, float from, float to) {
  // The arc is a chain of 2 degree chords; at the wheel's radius of 222 a chord strays only about
  // 0.03 px from the true arc. The loop stops short of `to`, which is then added exactly, so
  // neighbouring slices share the same corner.
  std::vector<Vec2> pts{c};
  for (float d = from; d < to; d += 2) pts.push_back(OnCircle(c, r, d));
  pts.push_back(OnCircle(c, r, to));
  return Polygon(std::move(pts));
}

// Paints one glyph as shadow, 3 px ink border and vertical gradient. The border is the grown glyph
// filled whole, so the glyph itself must be painted after it. Parts have to be joined into one
// shape first, or ink lines would appear between them.
void Glyph(Canvas& cv, const Shape& glyph, Color top = Color::White(), Color bottom = Color::Hex(0xDCE6F0)) {
  cv.Shadow(glyph, {0, 2}, 2, WithAlpha(Color::Black(), 0.3f));
  cv.Fill(Grow(glyph, 3), ui::kInk);
  // The gradient is fitted to the bounding box, so a glyph of any height runs through both
  // colours.
  const Box b = glyph.Bounds();
  cv.Fill(glyph, Vertical(b.y0, b.y1, {{0, top}, {1, bottom}}));
}

// The prize drawn in a slice, centred at p: a rainbow bubble, an aim, an extra bubble or gems.
enum class Prize { Rainbow, Aim, Extra, Gems };

// `s` scales the glyph about p, while the outlines keep their pixel width at any scale. Nothing
// here turns the glyph, so it stands upright wherever it is placed.
void PaintPrize(Canvas& cv, Prize prize, Vec2 p, float s) {
  switch (prize) {
    case Prize::Rainbow: {
      Shape ball = Circle(p, 15 * s);
      cv.Fill(Grow(ball, 2.5f), ui::kInk);
      cv.Fill(ball, Paint::Conic(p, 0, {{0, Color::Hex(0xF0323F)}, {0.2f, Color::Hex(0xFF8A1F)}, {0.4f, Color::Hex(0xFFD21F)},
                                        {0.6f, Color::Hex(0x3FC43A)}, {0.8f, Color::Hex(0x2E8FF5)}, {1, Color::Hex(0xA24DE0)}}));
      // Atop limits the soft spot to pixels that are already painted, so its blur adds no haze
      // outside the picture.
      cv.FillSoft(Circle({p.x - 5 * s, p.y - 6 * s}, 4 * s), WithAlpha(Color::White(), 0.8f), 2, Blend::Atop);
      break;
    }
    case Prize::Aim: {
      // The ring covers radii 10 to 14 and the arms end at 18 + 2.2 = 20.2, all times `s`, so the
      // cross sticks out beyond the ring.
      Shape ring = Outline(Circle(p, 12 * s), 4 * s);
      Shape cross = Union(Capsule({p.x, p.y - 18 * s}, {p.x, p.y + 18 * s}, 2.2f * s),
                          Capsule({p.x - 18 * s, p.y}, {p.x + 18 * s, p.y}, 2.2f * s));
      Glyph(cv, Union(ring, cross), Color::Hex(0xFFF8E0), Color::Hex(0xFFD27A));
      break;
    }
    case Prize::Extra: {
      // The left bubble sits 4 units low and the right one 4 units high. The right one is painted
      // second, so its outline cuts into the left one and gives the pair depth.
      for (float dx : {-9.f, 9.f}) {
        Shape b = Circle({p.x + dx * s, p.y + (dx < 0 ? 4 : -4) * s}, 10 * s);
        cv.Fill(Grow(b, 2.5f), ui::kInk);
        cv.Fill(b, Paint::Radial({p.x + dx * s - 3, p.y - 4}, 14 * s, {{0, Color::Hex(0x9BE2FF)}, {1, Color::Hex(0x1240A8)}}));
      }
      break;
    }
    case Prize::Gems: {
      // A flat top 14 units wide, the widest point 6 above p and the tip 15 below; the gradient
      // further down uses the same top and bottom.
      Shape gem = Polygon({{p.x - 14 * s, p.y - 6 * s}, {p.x - 7 * s, p.y - 14 * s}, {p.x + 7 * s, p.y - 14 * s},
                           {p.x + 14 * s, p.y - 6 * s}, {p.x, p.y + 15 * s}});
      cv.Fill(Grow(gem, 2.5f), Color::Hex(0x6E0A45));
      cv.Fill(gem, Vertical(p.y - 14 * s, p.y + 15 * s, {{0, Color::Hex(0xFFC6EE)}, {0.5f, Color::Hex(0xFF3FB0)}, {1, Color::Hex(0xA0105F)}}));
      break;
    }
  }
}

}  // namespace

eng::Bitmap ButtonDisabled() {
  Canvas cv(192, 80);
  // The face spans y 4 to 68 and the lower body y 12 to 76, so an 8 px lip shows under the face.
  // The outline adds 3.5 px and ends at 79.5, just inside the 80 px canvas.
  const float x0 = 6, y0 = 4, x1 = 186, y1 = 76, radius = 28, lip = 8;
  Shape lower = RoundRect(x0, y0 + lip, x1, y1, radius);
  Shape face = RoundRect(x0, y0, x1, y1 - lip, radius);
  cv.Shadow(lower, {0, 3}, 6, WithAlpha(Color::Black(), 0.25f));
  // Growing the union draws one border round both parts; growing each part separately would put a
  // line between face and lip.
  cv.Fill(Grow(Union(face, lower), 3.5f), ui::kSlateDark);
  cv.Fill(lower, Shade(ui::kSlateDark, 0.9f));
  cv.Fill(face, Vertical(y0, y1 - lip, {{0, ui::kSlateLight}, {1, ui::kSlate}}));
  return cv.ToBitmap();
}

// Each case paints its own glyph on the shared canvas. There is no default, so an enumerator added
// without a case would return an empty picture.
eng::Bitmap PanelIconPicture(PanelIcon icon) {
  Canvas cv(64, 64);
  switch (icon) {
    case PanelIcon::Sound: {
      Shape speaker = Polygon({{10, 24}, {20, 24}, {32, 12}, {32, 52}, {20, 40}, {10, 40}});
      // Two rings about (32, 32) are cut by plain rectangles (radius 0) that keep only the part
      // right of x 38 and x 42, which leaves two arcs in front of the speaker.
      Shape waves = Union(Intersect(Outline(Circle({32, 32}, 13), 4.5f), RoundRect(38, 0, 64, 64, 0)),
                          Intersect(Outline(Circle({32, 32}, 23), 4.5f), RoundRect(42, 0, 64, 64, 0)));
      Glyph(cv, Union(speaker, waves));
      break;
    }
    case PanelIcon::Music: {
      Shape note = Union(Union(Ellipse({20, 46}, 9, 7, -20), Ellipse({44, 40}, 9, 7, -20)),
                         Union(Union(RoundRect(25, 12, 30, 46, 2), RoundRect(49, 8, 54, 40, 2)),
                               Polygon({{25, 12}, {54, 6}, {54, 16}, {25, 22}})));
      Glyph(cv, note);
      break;
    }
    case PanelIcon::Map: {
      // The triangle starts at y 30, where its half width of 13 lies just inside the circle's
      // 13.7, so the round head runs into the point without a step.
      Shape pin = Union(Circle({32, 24}, 15), Polygon({{19, 30}, {45, 30}, {32, 56}}));
      Glyph(cv, Subtract(pin, Circle({32, 24}, 6)));
      break;
    }
    case PanelIcon::Retry: {
      // The wedge starts at the ring's centre and reaches x 64, well past the outer radius of
      // 20.5, so it cuts a clean gap at the upper right, where the arrowhead goes.
      Shape arc = Subtract(Outline(Circle({32, 34}, 17), 7), Polygon({{32, 34}, {64, 0}, {64, 20}}));
      Shape head = Polygon({{40, 4}, {56, 18}, {38, 26}});
      Glyph(cv, Union(arc, head));
      break;
    }
    case PanelIcon::Video: {
      Shape body = RoundRect(6, 18, 44, 48, 7);
      Shape lens = Polygon({{46, 28}, {58, 20}, {58, 46}, {46, 38}});
      Glyph(cv, Subtract(Union(body, lens), Polygon({{20, 25}, {20, 41}, {33, 33}})));
      break;
    }
    case PanelIcon::Settings: {
      // A cog: eight teeth round a wheel with a hole.
      Shape cog = Circle({32, 32}, 17);
      // Teeth stand 45 degrees apart. Each starts at radius 16, inside the wheel's 17, so it joins
      // without a gap, and ends at 23 + 5 = 28; with Glyph's 3 px border that is 31 of the 32
      // available.
      for (int i = 0; i < 8; ++i) {
        const float a = float(i) * std::numbers::pi_v<float> / 4;
        const Vec2 dir{std::cos(a), std::sin(a)};
        cog = Union(cog, Capsule({32 + dir.x * 16, 32 + dir.y * 16}, {32 + dir.x * 23, 32 + dir.y * 23}, 5));
      }
      Glyph(cv, Subtract(cog, Circle({32, 32}, 7)));
      break;
    }
    case PanelIcon::Off: {
      // Bypasses Glyph because this mark needs a white border, which keeps it apart from an
      // ink-edged glyph beneath it.
      Shape slash = Capsule({12, 52}, {52, 12}, 5);
      cv.Shadow(slash, {0, 2}, 2, WithAlpha(Color::Black(), 0.3f));
      cv.Fill(Grow(slash, 3), Color::White());
      cv.Fill(slash, Paint::Linear({12, 12}, {52, 52}, {{0, Color::Hex(0xFF6A5A)}, {1, Color::Hex(0xB81228)}}));
      cv.FillSoft(Capsule({16, 46}, {46, 16}, 1.5f), WithAlpha(Color::White(), 0.45f), 2, Blend::Atop);
      break;
    }
  }
  return cv.ToBitmap();
}

eng::Bitmap PrizePicture(PrizeIcon icon) {
  Canvas cv(128, 128);
  const Vec2 c{64, 64};
  // Everything below hangs on this one test, so any value other than Aim gets the gold badge with
  // the extra bubble.
  const bool aim = icon == PrizeIcon::Aim;
  const Color light = aim ? Color::Hex(0x8FD8FF) : Color::Hex(0xFFF1B0);
  const Color mid = aim ? Color::Hex(0x2E8FF5) : ui::kGold;
  const Color dark = aim ? Color::Hex(0x1240A8) : ui::kGoldDark;
  Shape badge = Circle(c, 54);
  cv.Shadow(badge, {0, 4}, 6, WithAlpha(Color::Black(), 0.35f));
  cv.Fill(Grow(badge, 3.5f), ui::kInk);
  cv.Fill(badge, Paint::Radial({56, 52}, 62, {{0, light}, {0.6f, mid}, {1, dark}}));
  cv.FillSoft(Ellipse({50, 34}, 24, 11, -20), WithAlpha(Color::White(), 0.45f), 4, Blend::Atop);
  // At 2.2 the aim's arms reach 20.2 * 2.2 = 44.4 px, about 47 with the border, inside the badge's
  // radius of 54.
  PaintPrize(cv, aim ? Prize::Aim : Prize::Extra, c, 2.2f);
  return cv.ToBitmap();
}

eng::Bitmap GiftBox() {
  Canvas cv(160, 160);
  const Color red = Color::Hex(0xF0323F), redDark = Color::Hex(0x9C0F2C);
  Shape box = RoundRect(22, 74, 138, 150, 8);
  // The lid overlaps the box from y 74 to 82 and is painted later, so it appears to sit over the
  // box's top edge.
  Shape lid = RoundRect(14, 56, 146, 82, 8);
  cv.Shadow(Union(box, lid), {0, 5}, 7, WithAlpha(Color::Black(), 0.35f));
  cv.Fill(Grow(Union(box, lid), 3.5f), ui::kInk);
  cv.Fill(box, Vertical(74, 150, {{0, red}, {1, redDark}}));
  cv.Fill(lid, Vertical(56, 82, {{0, Color::Hex(0xFF7D72)}, {1, red}}));
  Shape ribbonV = RoundRect(68, 56, 92, 150, 2);
  Shape ribbonH = RoundRect(22, 98, 138, 114, 2);
  // Both ribbons are filled as one shape with one gradient, so no edge shows where they cross.
  cv.Fill(Union(ribbonV, Intersect(ribbonH, box)), Vertical(56, 150, {{0, ui::kGoldLight}, {0.5f, ui::kGold}, {1, ui::kGoldDark}}), Blend::Atop);
  // `sx` mirrors the bow about x 80: centres at 56 and 104, tilts of -25 and 25 degrees, so both
  // outer ends droop. The small dark ellipse reads as the loop's opening.
  for (float sx : {-1.f, 1.f}) {
    Shape loop = Ellipse({80 + sx * 24, 40}, 24, 14, sx * 25);
    cv.Fill(Grow(loop, 3), ui::kInk);
    cv.Fill(loop, Vertical(24, 56, {{0, ui::kGoldLight}, {1, ui::kGoldDark}}));
    cv.Fill(Ellipse({80 + sx * 24, 40}, 10, 5, sx * 25), WithAlpha(ui::kGoldDark, 0.8f));
  }
  // Painted after the loops so that it hides their inner ends.
  Shape knot = Circle({80, 52}, 11);
  cv.Fill(Grow(knot, 3), ui::kInk);
  cv.Fill(knot, Paint::Radial({76, 48}, 12, {{0, ui::kGoldLight}, {1, ui::kGold}}));
  cv.Fill(RoundRect(24, 60, 136, 66, 3), WithAlpha(Color::White(), 0.35f), Blend::Atop);
  return cv.ToBitmap();
}

eng::Bitmap LuckWheel() {
  Canvas cv(512, 512);
  const Vec2 c{256, 256};
  // The wooden rim is the ring between these two radii. The disc's first gradient stop, 0.85 * 246
  // = 209, lies under the slices, so the visible wood starts partway through the blend.
  const float rim = 246, face = 222;
  Shape disc = Circle(c, rim);
  cv.Shadow(disc, {0, 6}, 10, WithAlpha(Color::Black(), 0.4f));
  cv.Fill(Grow(disc, 3.5f), ui::kInk);
  cv.Fill(disc, Paint::Radial(c, rim, {{0.85f, ui::kWoodLight}, {0.93f, ui::kWood}, {1, ui::kWoodDark}}));
  struct SliceArt { float from, to; Prize prize; int count; Color colour; };
  // The ranges must join up and total 360 degrees, here -15 to 345, and must agree with the
  // wheel's stop angles, or the pointer would show a different prize from the one won. `count`
  // picks a layout, not a number of glyphs: 5 draws three gems.
  const SliceArt slices[] = {
      {-15, 45, Prize::Rainbow, 1, Color::Hex(0xFFE07A)}, {45, 75, Prize::Aim, 1, Color::Hex(0x7ED0FF)},
      {75, 135, Prize::Extra, 1, Color::Hex(0xB8F08A)},   {135, 165, Prize::Gems, 1, Color::Hex(0xFFB0D8)},
      {165, 225, Prize::Extra, 2, Color::Hex(0xFFE07A)},  {225, 255, Prize::Rainbow, 2, Color::Hex(0x7ED0FF)},
      {255, 315, Prize::Aim, 2, Color::Hex(0xB8F08A)},    {315, 345, Prize::Gems, 5, Color::Hex(0xFF9AC8)},
  };
  for (const SliceArt& s : slices) {
    Shape slice = Slice(c, face, s.from, s.to);
    cv.Fill(slice, Paint::Radial(c, face, {{0, Shade(s.colour, 1.15f)}, {1, Shade(s.colour, 0.92f)}}));
    // Only the starting edge gets a divider, since the end of a slice is the start of the next.
    cv.Fill(Capsule(c, OnCircle(c, face, s.from), 2.5f), ui::kWoodDark);
    const float mid = (s.from + s.to) / 2, wide = s.to - s.from;
    const float scale = wide >= 60 ? 1.5f : 1.1f;
    if (s.count == 1) {
      PaintPrize(cv, s.prize, OnCircle(c, 150, mid), scale);
    } else if (s.count == 2) {
      // Two glyphs are staggered in radius and angle to fit. For 165 to 225 the middle is 195, so
      // the outer one sits at 184.2 degrees and the inner one at 201.
      PaintPrize(cv, s.prize, OnCircle(c, 175, mid - wide * 0.18f), scale * 0.85f);
      PaintPrize(cv, s.prize, OnCircle(c, 120, mid + wide * 0.1f), scale * 0.85f);
    } else {
      // A row along the middle of a narrow slice: at scale 1.1 a gem is about 37 px high with its
      // outline, which fits the 40 px steps. The innermost shrinks because the slice tapers.
      PaintPrize(cv, s.prize, OnCircle(c, 180, mid), scale);
      PaintPrize(cv, s.prize, OnCircle(c, 140, mid), scale);
      PaintPrize(cv, s.prize, OnCircle(c, 100, mid), scale * 0.9f);
    }
  }
  cv.Fill(Outline(Circle(c, face), 4), ui::kWoodDark);
  // Sixteen studs at 22.5 degree steps, on radius 234, midway across the rim.
  for (int i = 0; i < 16; ++i) {
    Shape stud = Circle(OnCircle(c, (rim + face) / 2, float(i) * 22.5f), 6);
    cv.Fill(Grow(stud, 1.5f), ui::kGoldDark);
    cv.Fill(stud, Paint::Radial(OnCircle(c, (rim + face) / 2, float(i) * 22.5f), 6, {{0, ui::kGoldLight}, {1, ui::kGold}}));
  }
  // Covers the centre, where the slice tips and dividers all meet.
  Shape hub = Circle(c, 34);
  cv.Fill(Grow(hub, 3.5f), ui::kInk);
  cv.Fill(hub, Paint::Radial({248, 246}, 36, {{0, ui::kGoldLight}, {0.6f, ui::kGold}, {1, ui::kGoldDark}}));
  cv.FillSoft(Ellipse({246, 242}, 14, 8, -30), WithAlpha(Color::White(), 0.7f), 3, Blend::Atop);
  return cv.ToBitmap();
}

eng::Bitmap WheelPointer() {
  Canvas cv(96, 120);
  // The triangle's top edge lies inside the circle, so only the tapering sides show. Its tip at
  // (48, 110) is the point the header promises for placing the pointer.
  Shape body = Union(Circle({48, 34}, 26), Polygon({{26, 44}, {70, 44}, {48, 110}}));
  cv.Shadow(body, {0, 4}, 5, WithAlpha(Color::Black(), 0.35f));
  cv.Fill(Grow(body, 3.5f), ui::kInk);
  cv.Fill(body, Vertical(8, 110, {{0, Color::Hex(0xFF7D72)}, {0.5f, Color::Hex(0xEE3A48)}, {1, Color::Hex(0xA3172C)}}));
  Shape jewel = Circle({48, 34}, 10);
  cv.Fill(Grow(jewel, 2), ui::kGoldDark);
  cv.Fill(jewel, Paint::Radial({45, 31}, 11, {{0, ui::kGoldLight}, {1, ui::kGold}}));
  return cv.ToBitmap();
}

}  // namespace cub::art
