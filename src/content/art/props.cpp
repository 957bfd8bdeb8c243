/*
 * Paints the launcher parts and the reward pictures, each on its own transparent canvas returned
 * as a bitmap. The small helpers supply shared materials (cylinder shading, gold, wood) and shared
 * outlines, so that related pictures match. Within each picture later fills cover earlier ones,
 * and an ink or dark silhouette usually goes down first so that only its rim stays visible.
 * Several pictures are made to be combined, so their canvas sizes, pivots and common outlines have
 * to stay in step.
 */
#include "content/art/props.h"

#include <cmath>

#include "content/art/canvas.h"
#include "content/art/figures.h"
#include "content/art/palette.h"

namespace cub::art {

using eng::Color;
using eng::Vec2;

namespace {

const Color kSteelLight = Color::Hex(0x8AF2E4);
const Color kSteel = Color::Hex(0x1CB0A4);
const Color kSteelDark = Color::Hex(0x0B5E5C);

// Shading of a vertical cylinder from x0 to x1: dark edges, a bright streak left of centre.
Paint Cylinder(float x0, float x1, Color light, Color base, Color dark) {
  // Only x matters, as both ends have y 0. For the barrel, 43 to 117, the bright streak falls at
  // 43 + 0.28 * 74, about x 64, left of the middle at 80.
  return Paint::Linear({x0, 0}, {x1, 0}, {{0, dark}, {0.28f, light}, {0.45f, base}, {0.85f, Shade(dark, 1.1f)},
                                          {1, Shade(dark, 0.8f)}});
}

// Callers pass the part's own top and bottom, so even a thin part shows the whole range from light
// to dark.
Paint Gold(float y0, float y1) {
  return Paint::Linear({0, y0}, {0, y1}, {{0, ui::kGoldLight}, {0.45f, ui::kGold}, {1, ui::kGoldDark}});
}

Paint WoodGrain(Color light, Color dark) {
  // The colours are captured by value because the function runs after WoodGrain has returned, when
  // references to its parameters would dangle.
  return Paint::Custom([light, dark](Vec2 p) {
    // Soft grain along the planks and a dark seam between them every 20 px.
    float g = 0.5f + 0.5f * std::sin(p.y * 0.9f + 1.5f * std::sin(p.x * 0.04f));
    // `edge` is 10 where y is a multiple of 20 and falls to 0 midway between. The added 200 keeps
    // the fmod operand positive for small negative y, since fmod keeps the sign of its input.
    float edge = std::abs(std::fmod(p.y + 200.f, 20.f) - 10.f);
    // Only the last 1.2 px count as seam: y 40 gives edge 10 and seam 1, y 41 gives edge 9 and
    // seam 0.17, y 42 gives 0.
    float seam = std::clamp((edge - 8.8f) / 1.2f, 0.f, 1.f);
    // Grain moves the mix between 0.30 and 0.42 towards dark; the seam is then laid over it at up
    // to 60 percent.
    return Color::Lerp(Color::Lerp(light, dark, 0.3f + 0.12f * g), dark, 0.6f * seam);
  });
}

// Fixes the proportions of every star here: five points, inner radius half the outer, corners
// rounded by a tenth.
Shape StarShape(Vec2 c, float outer) { return Star(c, outer, outer * 0.5f, 5, outer * 0.1f); }

// Cut the light glass of the lamp: a rounded body with a narrower neck.
Shape LampGlass() { return RoundRect(20, 36, 76, 106, 22); }

}  // namespace

// Built from breech, barrel, bands and muzzle in that order, each covering the joint with the part
// before it. The breech circle is centred on (80, 160), the point the barrel turns about, so
// moving it here would make the cannon wobble when it turns.
eng::Bitmap Cannon() {
  Canvas cv(160, 208);
  const float line = 4;
  // Growing by 3 rounds the corners and widens the foot to x 43 to 117, the same range the shading
  // below uses.
  Shape barrel = Grow(Polygon({{46, 160}, {54, 40}, {106, 40}, {114, 160}}), 3);
  Shape breech = Circle({80, 160}, 42);
  Shape muzzle = RoundRect(42, 14, 118, 46, 12);
  // One border round all three parts, so no ink line appears where breech and barrel meet.
  cv.Fill(Grow(Union(Union(barrel, breech), muzzle), line), ui::kInk);
  cv.Fill(breech, Paint::Radial({66, 146}, 56, {{0, kSteelLight}, {0.5f, kSteel}, {1, kSteelDark}}));
  cv.Fill(barrel, Cylinder(43, 117, kSteelLight, kSteel, kSteelDark));
  for (float y : {84.f, 124.f}) {
    // The bands widen with the barrel: the first runs from x 40 to 120, the second, 40 px lower,
    // from 37.6 to 122.4.
    Shape band = RoundRect(40 - (y - 84) * 0.06f, y, 120 + (y - 84) * 0.06f, y + 13, 6);
    cv.Fill(Grow(band, 2.5f), ui::kInk);
    cv.Fill(band, Cylinder(38, 122, ui::kGoldLight, ui::kGold, ui::kGoldDark));
  }
  // The muzzle gets its own border because it must stand out from the barrel behind it.
  cv.Fill(Grow(muzzle, line - 1), ui::kInk);
  cv.Fill(muzzle, Cylinder(42, 118, kSteelLight, kSteel, kSteelDark));
  cv.Fill(Ellipse({80, 18}, 28, 6), Color::Hex(0x05302E));
  cv.Fill(Outline(Ellipse({80, 18}, 28, 6), 2), WithAlpha(kSteelLight, 0.8f), Blend::Atop);
  // Gold boss on the breech with a star.
  cv.Fill(Grow(Circle({80, 166}, 18), 3), ui::kInk);
  cv.Fill(Circle({80, 166}, 18), Paint::Radial({74, 160}, 24, {{0, ui::kGoldLight}, {0.6f, ui::kGold}, {1, ui::kGoldDark}}));
  // Set 1 px below the boss's centre, because a five-pointed star reaches further up than down and
  // would otherwise look too high.
  cv.Fill(StarShape({80, 167}, 11), Color::White(), Blend::Over, 0.9f);
  cv.FillSoft(Ellipse({62, 70}, 5, 20), WithAlpha(Color::White(), 0.55f), 4, Blend::Atop);
  return cv.ToBitmap();
}

eng::Bitmap CannonBase() {
  Canvas cv(192, 96);
  Shape stand = Polygon({{36, 24}, {156, 24}, {180, 84}, {12, 84}});
  // Growing rounds the corners and stretches the stand to y 18 to 90, the span of the
  // light-to-dark overlay below.
  stand = Grow(stand, 6);
  cv.Fill(Grow(stand, 4), ui::kInk);
  cv.Fill(stand, WoodGrain(ui::kWoodLight, ui::kWoodDark));
  // A translucent overlay adds volume over the grain: white fades out by the middle, then black
  // fades in. Atop keeps it on the stand.
  cv.Fill(stand, Paint::Linear({0, 18}, {0, 90}, {{0, WithAlpha(Color::White(), 0.3f)}, {0.5f, WithAlpha(Color::White(), 0)},
                                                 {1, WithAlpha(Color::Black(), 0.3f)}}),
          Blend::Atop);
  for (float x : {40.f, 152.f}) {  // bolts
    cv.Fill(Circle({x, 62}, 6), ui::kInk);
    cv.Fill(Circle({x, 62}, 4.5f), Paint::Radial({x - 1.5f, 60.5f}, 6, {{0, ui::kGoldLight}, {1, ui::kGoldDark}}));
  }
  cv.Fill(RoundRect(30, 26, 162, 32, 3), WithAlpha(ui::kWoodLight, 0.8f), Blend::Atop);
  return cv.ToBitmap();
}

eng::Bitmap Wheel() {
  Canvas cv(96, 96);
  const Vec2 c{48, 48};
  // The whole disc is inked first, so the gaps between the spokes are ink, not holes, and a 3 px
  // edge remains outside the rim, which covers radii 28 to 42.
  cv.Fill(Circle(c, 45), ui::kInk);
  cv.Fill(Outline(Circle(c, 35), 14), Paint::Radial(c + Vec2{-10, -10}, 56, {{0, ui::kWoodLight}, {1, ui::kWoodDark}}));
  // Six spokes at 60 degree steps, each an ink capsule with a thinner wooden one on top. Near the
  // centre a later spoke's ink cuts into the earlier ones; the hub painted afterwards hides that.
  for (int i = 0; i < 6; ++i) {
    float a = i * std::numbers::pi_v<float> / 3;
    Vec2 d{std::cos(a), std::sin(a)};
    cv.Fill(Capsule(c, c + d * 30, 6), ui::kInk);
    cv.Fill(Capsule(c, c + d * 30, 3.5f), ui::kWood);
  }
  cv.Fill(Outline(Circle(c, 28), 3), ui::kInk);
  cv.Fill(Circle(c, 12), ui::kInk);
  cv.Fill(Circle(c, 9), Paint::Radial(c + Vec2{-3, -3}, 12, {{0, ui::kGoldLight}, {1, ui::kGoldDark}}));
  cv.Fill(Outline(Circle(c, 41), 3), WithAlpha(Color::White(), 0.35f), Blend::Atop);
  return cv.ToBitmap();
}

// Both versions use the same star and the same 4.5 px border, so a filled star can replace an
// empty slot without shifting or changing size.
eng::Bitmap StarPicture(bool filled) {
  Canvas cv(128, 128);
  // Centred 4 px below the canvas middle, to balance a star whose top point reaches further than
  // its lower ones.
  const Vec2 c{64, 68};
  Shape star = StarShape(c, 58);
  if (filled) {
    cv.Fill(Grow(star, 4.5f), Shade(ui::kGoldDark, 0.6f));
    cv.Fill(star, Gold(10, 120));
    cv.Fill(StarShape(c + Vec2{0, 2}, 38), Paint::Linear({0, 30}, {0, 100}, {{0, Color::Hex(0xFFF7B8)}, {1, ui::kGold}}),
            Blend::Atop);
    cv.FillSoft(Ellipse({46, 46}, 16, 8, -35), WithAlpha(Color::White(), 0.85f), 4, Blend::Atop);
    cv.FillSoft(Circle({84, 92}, 4), WithAlpha(Color::White(), 0.6f), 3, Blend::Atop);
  } else {
    cv.Fill(Grow(star, 4.5f), WithAlpha(ui::kSlateDark, 0.9f));
    cv.Fill(star, Paint::Linear({0, 10}, {0, 120}, {{0, Shade(ui::kSlateDark, 0.7f)}, {1, ui::kSlate}}));
    cv.FillSoft(Translate(star, {0, 6}), WithAlpha(Color::Black(), 0.0f), 8);
    // A slightly smaller star, 3 px lower, leaves a faint dark line inside the edge that makes the
    // slot look sunken.
    cv.Fill(Outline(StarShape(c + Vec2{0, 3}, 54), 3), WithAlpha(Color::Black(), 0.25f), Blend::Atop);
  }
  return cv.ToBitmap();
}

eng::Bitmap Gem() {
  Canvas cv(96, 96);
  // A, B and C lie on the top edge, D to G along the widest line at y 36, and H is the tip.
  const Vec2 A{28, 16}, B{48, 16}, C{68, 16}, D{8, 36}, E{32, 36}, F{64, 36}, G{88, 36}, H{48, 88};
  // B is left out because it lies on the straight edge from A to C.
  Shape gem = Polygon({A, C, G, H, D});
  cv.Shadow(gem, {0, 4}, 6, WithAlpha(Color::Black(), 0.3f));
  cv.Fill(Grow(gem, 3.5f), Color::Hex(0x6E0A45));
  const Color light = Color::Hex(0xFFC6EE), base = Color::Hex(0xFF3FB0), mid = Color::Hex(0xE02A94),
              dark = Color::Hex(0xA0105F);
  struct Facet {
    std::vector<Vec2> pts;
    Color c;
  };
  // The six facets tile the outline without gaps or overlap; a moved point must be moved through
  // the shared names, or the tiles come apart.
  const Facet facets[] = {
      {{D, A, E}, mid},       {{A, C, F, E}, light}, {{C, G, F}, base},
      {{D, E, H}, base},      {{E, F, H}, mid},      {{F, G, H}, dark},
  };
  for (const Facet& f : facets) cv.Fill(Polygon(f.pts), f.c);
  cv.Fill(Polygon({A, B, E}), WithAlpha(Color::White(), 0.45f));
  cv.FillSoft(Polygon({{18, 36}, {30, 36}, {44, 74}}), WithAlpha(Color::White(), 0.35f), 3);
  // These five lines cover every edge shared by two facets, as D to G passes through E and F. The
  // first element spells out std::pair because the braced ones after it cannot supply the list's
  // type.
  for (auto [a, b] : {std::pair{E, H}, {F, H}, {D, G}, {A, E}, {C, F}})
    cv.Fill(Capsule(a, b, 0.8f), WithAlpha(Color::White(), 0.4f), Blend::Atop);
  // A sparkle on the table.
  Shape spark = Union(Ellipse({36, 24}, 2, 9), Ellipse({36, 24}, 9, 2));
  cv.FillSoft(spark, Color::White(), 1.5f);
  return cv.ToBitmap();
}

eng::Bitmap HeartPicture() {
  Canvas cv(96, 96);
  // One shape serves shadow, border and body, so the three stay aligned.
  Shape heart = Heart({48, 50}, 84);
  cv.Shadow(heart, {0, 4}, 6, WithAlpha(Color::Black(), 0.3f));
  cv.Fill(Grow(heart, 3.5f), Color::Hex(0x7A0A1E));
  cv.Fill(heart, Paint::Radial({36, 30}, 70, {{0, Color::Hex(0xFF8A8A)}, {0.45f, Color::Hex(0xF2283C)},
                                              {1, Color::Hex(0xA0102A)}}));
  cv.FillSoft(Ellipse({30, 30}, 12, 7, -40), WithAlpha(Color::White(), 0.85f), 4, Blend::Atop);
  cv.FillSoft(Circle({68, 28}, 4), WithAlpha(Color::White(), 0.6f), 3, Blend::Atop);
  return cv.ToBitmap();
}

eng::Bitmap LeafPicture() {
  Canvas cv(64, 64);
  PaintLeaf(cv, {12, 54}, {54, 10}, 15, 2.5f);
  // The stalk passes through (12, 54), the point handed to PaintLeaf as its first end, so the two
  // join.
  cv.Fill(Capsule({6, 60}, {14, 52}, 2), ui::kLeafDark);
  return cv.ToBitmap();
}

// The glass is painted before cap and base, which overlap its ends by 4 px each (36 to 40 and 102
// to 106) and so hide its rounded corners.
eng::Bitmap Lamp() {
  Canvas cv(96, 128);
  const float line = 3.5f;
  Shape glass = LampGlass();
  Shape cap = RoundRect(16, 22, 80, 40, 9);
  Shape base = RoundRect(14, 102, 82, 120, 8);
  Shape ring = Outline(Ellipse({48, 12}, 12, 10), 5);
  cv.Fill(Grow(Union(Union(glass, cap), Union(base, ring)), line), ui::kInk);
  // Empty glass: dark and see-through, with reflections.
  cv.Fill(glass, Paint::Linear({20, 0}, {76, 0}, {{0, WithAlpha(Color::Hex(0x1C2B4A), 0.85f)},
                                                   {0.5f, WithAlpha(Color::Hex(0x33476E), 0.7f)},
                                                   {1, WithAlpha(Color::Hex(0x1C2B4A), 0.85f)}}));
  cv.FillSoft(RoundRect(27, 44, 33, 96, 3), WithAlpha(Color::White(), 0.55f), 2);
  cv.FillSoft(RoundRect(64, 50, 67, 80, 2), WithAlpha(Color::White(), 0.3f), 2);
  cv.Fill(ring, Gold(2, 22));
  cv.Fill(cap, Gold(22, 40));
  cv.Fill(base, Gold(102, 120));
  // A thin groove at half height of the cap (22 to 40) and of the base (102 to 120).
  for (float y : {31.f, 111.f}) cv.Fill(RoundRect(20, y - 1, 76, y + 1, 1), WithAlpha(ui::kGoldDark, 0.7f), Blend::Atop);
  cv.FillSoft(RoundRect(22, 24, 50, 28, 2), WithAlpha(Color::White(), 0.7f), 2, Blend::Atop);
  return cv.ToBitmap();
}

// Uses the same canvas size and the same LampGlass as Lamp, so the two bitmaps line up when drawn
// at the same position. Change the glass only in that helper.
eng::Bitmap LampFill() {
  Canvas cv(96, 128);
  Shape glass = LampGlass();
  cv.Fill(glass, Paint::Radial({48, 74}, 40, 50, {{0, Color::White()}, {0.6f, Color::Hex(0xF4F8FF)},
                                                   {1, Color::Hex(0xC8D2E6)}}));
  // The same strip as the reflection in Lamp, so the shine stays put as the light rises.
  cv.FillSoft(RoundRect(27, 44, 33, 96, 3), WithAlpha(Color::White(), 0.9f), 2, Blend::Atop);
  // Rising bubbles in the light.
  for (Vec2 b : {Vec2{40, 90}, Vec2{56, 76}, Vec2{46, 60}, Vec2{60, 96}, Vec2{36, 70}})
    cv.Fill(Outline(Circle(b, 3.5f), 1.5f), WithAlpha(Color::Hex(0xA8B4CC), 0.8f), Blend::Atop);
  return cv.ToBitmap();
}

}  // namespace cub::art
