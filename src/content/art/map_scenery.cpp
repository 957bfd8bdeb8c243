/*
 * Paints the map's scenery pictures in code, each function on a canvas of its own that it returns
 * as a bitmap. Layers go down back to front: a soft ground shadow where there is one, a grown copy
 * of the shape as outline, the fill, then highlights. That order matters, since later fills cover
 * earlier ones. Parts that should look like one body are joined with Union before they are
 * outlined. Noise and scattered details use fixed seeds, so the pictures come out the same on
 * every run.
 */
#include "content/art/map_scenery.h"

#include <algorithm>
#include <cmath>

#include "content/art/canvas.h"
#include "content/art/noise.h"
#include "content/art/palette.h"

namespace cub::art {

using eng::Color;
using eng::Vec2;

namespace {

const Color kBark = Color::Hex(0x8A5A2E);
const Color kBarkDark = Color::Hex(0x5C3716);
// Shared by the river banks and the stepping stones, so a change here shows in both.
const Color kSand = Color::Hex(0xF2D58C);
const Color kSandDark = Color::Hex(0xC9A55A);

// A leafy blob lit from the upper left.
void PaintCanopyBlob(Canvas& cv, Vec2 c, float r, Color light, Color base, Color dark) {
  // The gradient's centre sits up and to the left by about 0.53 r, so the far lower right rim is
  // about 1.53 r away, past the 1.4 r radius, and gets the full dark colour.
  cv.Fill(Circle(c, r), Paint::Radial(c + Vec2{-r * 0.35f, -r * 0.4f}, r * 1.4f, {{0, light}, {0.45f, base}, {1, dark}}));
}

}  // namespace

eng::Bitmap MapTree() {
  Canvas cv(128, 160);
  cv.FillSoft(Ellipse({66, 150}, 40, 9), WithAlpha(Color::Black(), 0.25f), 6);
  // The trunk ends at y 96 while the canopy reaches down to y 118, so painting the canopy later
  // hides the trunk's cut top.
  Shape trunk = Polygon({{56, 152}, {72, 152}, {69, 96}, {59, 96}});
  cv.Fill(Grow(trunk, 2.5f), ui::kInk);
  cv.Fill(trunk, Paint::Linear({56, 0}, {72, 0}, {{0, kBarkDark}, {0.35f, kBark}, {1, kBarkDark}}));
  // One union gives one outline round the whole crown; outlining the circles separately would draw
  // ink lines across the leaves.
  const Shape canopy = Union(Union(Circle({64, 52}, 40), Circle({36, 78}, 28)), Union(Circle({92, 78}, 28), Circle({64, 88}, 30)));
  cv.Fill(Grow(canopy, 3), ui::kInk);
  // The blobs below are slightly smaller than the circles of the union, so this dark green stays
  // visible as a rim and in the gaps between them.
  cv.Fill(canopy, ui::kLeafDark);
  PaintCanopyBlob(cv, {64, 88}, 28, ui::kLeaf, Color::Hex(0x3FA83A), ui::kLeafDark);
  PaintCanopyBlob(cv, {38, 76}, 25, ui::kLeaf, Color::Hex(0x44B03C), ui::kLeafDark);
  PaintCanopyBlob(cv, {90, 76}, 25, Color::Hex(0x7FDB55), Color::Hex(0x44B03C), ui::kLeafDark);
  PaintCanopyBlob(cv, {62, 50}, 37, ui::kLeafLight, ui::kLeaf, Color::Hex(0x2E8F36));
  cv.FillSoft(Ellipse({50, 34}, 14, 8, -25), WithAlpha(Color::White(), 0.35f), 5, Blend::Atop);
  return cv.ToBitmap();
}

eng::Bitmap MapPine() {
  Canvas cv(96, 160);
  cv.FillSoft(Ellipse({50, 152}, 30, 7), WithAlpha(Color::Black(), 0.25f), 5);
  cv.Fill(Grow(RoundRect(42, 120, 54, 153, 3), 2.5f), ui::kInk);
  cv.Fill(RoundRect(42, 120, 54, 153, 3), kBark);
  // Each lower triangle has its tip inside the one above (y 36 and 66), so the union leaves no gap
  // and the outline follows only the outer steps.
  Shape tiers = Union(Union(Polygon({{48, 6}, {80, 62}, {16, 62}}), Polygon({{48, 36}, {86, 98}, {10, 98}})),
                      Polygon({{48, 66}, {92, 130}, {4, 130}}));
  cv.Fill(Grow(tiers, 3), ui::kInk);
  cv.Fill(tiers, Paint::Linear({10, 0}, {90, 0}, {{0, Color::Hex(0x4FB86A)}, {0.45f, Color::Hex(0x2E9652)},
                                                  {1, Color::Hex(0x17683A)}}));
  // These are the base lines of the three tiers and must move with the polygons. The shade is
  // wider than the top tier, and Atop keeps the overhang off the clear background.
  for (float y : {62.f, 98.f, 130.f})
    cv.FillSoft(Ellipse({48, y - 4}, 34, 4), WithAlpha(Color::Hex(0x0F4A2A), 0.35f), 3, Blend::Atop);
  return cv.ToBitmap();
}

eng::Bitmap MapBush() {
  Canvas cv(96, 64);
  cv.FillSoft(Ellipse({48, 56}, 40, 6), WithAlpha(Color::Black(), 0.2f), 4);
  const Shape body = Union(Union(Circle({30, 38}, 18), Circle({66, 38}, 18)), Circle({48, 28}, 21));
  cv.Fill(Grow(body, 2.5f), ui::kInk);
  cv.Fill(body, ui::kLeafDark);
  PaintCanopyBlob(cv, {30, 38}, 16, ui::kLeaf, Color::Hex(0x44B03C), ui::kLeafDark);
  PaintCanopyBlob(cv, {66, 38}, 16, ui::kLeaf, Color::Hex(0x44B03C), ui::kLeafDark);
  PaintCanopyBlob(cv, {48, 27}, 19, ui::kLeafLight, ui::kLeaf, Color::Hex(0x2E8F36));
  // Berries go on after the leaf blobs, which would otherwise cover them; the glint is shifted up
  // and left to match the light.
  for (Vec2 b : {Vec2{36, 30}, Vec2{58, 24}, Vec2{64, 40}, Vec2{28, 42}}) {
    cv.Fill(Circle(b, 4), Color::Hex(0xE8344A));
    cv.Fill(Circle(b + Vec2{-1.3f, -1.3f}, 1.4f), WithAlpha(Color::White(), 0.8f));
  }
  return cv.ToBitmap();
}

eng::Bitmap MapHill() {
  const int w = 512, h = 160;
  Canvas cv(w, h);
  // A flattened half ellipse standing on its foot, fading into the meadow at the bottom.
  const Shape mound = Ellipse({256, 150}, 250, 130);
  // Squaring t holds the crest's colour longer: at y 85 t is 0.5 but the blend only 0.25. From y
  // 150 down t is clamped to 1, where the foot colour is fully clear, so the ellipse's lower half
  // never shows.
  cv.Fill(mound, Paint::Custom([](Vec2 p) {
            const float n = Fbm(p * (1 / 40.f), 77u, 3);
            const Color top = Color::Lerp(Color::Hex(0x9BE36A), Color::Hex(0x86D65C), n);
            const Color foot = WithAlpha(Color::Hex(0x5DBF45), 0);
            const float t = std::clamp((p.y - 20) / 130.f, 0.f, 1.f);
            return Color::Lerp(top, foot, t * t);
          }));
  // The highlight reaches past the mound's left slope, so Atop is needed to keep it on the grass.
  cv.FillSoft(Ellipse({200, 55}, 120, 26, -6), WithAlpha(Color::White(), 0.22f), 24, Blend::Atop);
  return cv.ToBitmap();
}

eng::Bitmap MapRiver() {
  const int w = 256, h = 160;
  Canvas cv(w, h);
  constexpr float kTwoPi = 6.2831853f;
  // Banks wave with the tile's width, so stretches join without a seam.
  auto bank = [=](float x, float base, float amp, float phase) { return base + amp * std::sin(x / w * kTwoPi + phase); };
  // Each outline runs along the upper bank left to right and back along the lower bank, so the
  // polygon does not cross itself. Starting at -4 and ending at w + 4 puts its upright ends
  // outside the tile, where they cannot show at a join.
  std::vector<Vec2> sand, water;
  for (int x = -4; x <= w + 4; x += 4) sand.push_back({float(x), bank(float(x), 26, 6, 0.4f)});
  for (int x = w + 4; x >= -4; x -= 4) sand.push_back({float(x), bank(float(x), 134, 6, 2.1f)});
  // Same phases as the sand, with amplitude 5 instead of 6, so the visible bank stays 13 to 15
  // pixels wide all along.
  for (int x = -4; x <= w + 4; x += 4) water.push_back({float(x), bank(float(x), 40, 5, 0.4f)});
  for (int x = w + 4; x >= -4; x -= 4) water.push_back({float(x), bank(float(x), 120, 5, 2.1f)});
  cv.Fill(Polygon(sand), Paint::Linear({0, 20}, {0, 140}, {{0, kSand}, {0.5f, kSandDark}, {1, kSand}}));
  // 256 / 32 gives 8 noise cells across, equal to the period of 8, so the pattern meets itself at
  // the tile's sides; change the scale and the period together. The finer y scale stretches the
  // noise into streaks along the river.
  cv.Fill(Polygon(water), Paint::Custom([=](Vec2 p) {
            const float n = Fbm({p.x * (1 / 32.f), p.y * (1 / 12.f)}, 313u, 3, 8);
            const float across = std::clamp((p.y - 40) / 80.f, 0.f, 1.f);
            const Color deep = Color::Lerp(ui::kWater, ui::kWaterDark, 0.55f);
            // Deepest in midstream: y 80 gives 1, y 60 gives 0.5, and y 40 or 120 gives 0.
            const Color c = Color::Lerp(ui::kWater, deep, 1 - std::fabs(across * 2 - 1));
            return Color::Lerp(c, ui::kWaterLight, std::clamp((n - 0.62f) * 2.5f, 0.f, 0.6f));
          }));
  // Ripples: short light strokes, drawn again across the tile's edges.
  Scatter sc(909u);
  for (int i = 0; i < 14; ++i) {
    // Braces evaluate left to right, so x is drawn before y. Adding or reordering draws from sc
    // moves all the ripples that follow.
    const Vec2 at{sc.Range(0, float(w)), sc.Range(54, 108)};
    const float len = sc.Range(10, 22);
    // A stroke spanning x 240 to 260 is cut at the right edge, and its copy shifted by -256
    // supplies the missing 0 to 4 on the left.
    for (float ox : {-float(w), 0.f, float(w)})
      cv.Fill(Capsule(at + Vec2{ox - len / 2, 0}, at + Vec2{ox + len / 2, 0}, 1.4f), WithAlpha(ui::kWaterLight, 0.7f));
  }
  return cv.ToBitmap();
}

eng::Bitmap MapBridge() {
  Canvas cv(128, 200);
  cv.FillSoft(RoundRect(22, 8, 112, 196, 6), WithAlpha(Color::Black(), 0.3f), 8);
  const Color plank = Color::Hex(0xC98A4B), plankDark = Color::Hex(0x8E5526);
  for (int i = 0; i < 11; ++i) {
    // Boards are 15 tall at a pitch of 17.5, leaving gaps of about 2.5 that the 1.8 outlines on
    // both sides turn into dark seams.
    const float y = 6 + i * 17.5f;
    // Cycles through -0.8, 0 and 0.8; the two ends shift in opposite directions, so neighbouring
    // boards tilt differently.
    const float lean = (i % 3 - 1) * 0.8f;
    const Shape board = Polygon({{24, y + lean}, {104, y - lean}, {104, y + 15 - lean}, {24, y + 15 + lean}});
    cv.Fill(Grow(board, 1.8f), ui::kInk);
    cv.Fill(board, Paint::Linear({0, y}, {0, y + 15}, {{0, Shade(plank, 1.15f)}, {0.6f, plank}, {1, plankDark}}));
  }
  // Rails come after the planks to cover their ends, and run the full height of the picture.
  for (float x : {18.f, 110.f}) {
    const Shape rail = RoundRect(x - 5, 0, x + 5, 200, 4);
    cv.Fill(Grow(rail, 2), ui::kInk);
    cv.Fill(rail, Paint::Linear({x - 5, 0}, {x + 5, 0}, {{0, Shade(plank, 1.2f)}, {1, plankDark}}));
    for (float y : {8.f, 100.f, 192.f}) {
      cv.Fill(Grow(Circle({x, y}, 7), 2), ui::kInk);
      cv.Fill(Circle({x, y}, 7), Paint::Radial({x - 2, y - 2}, 9, {{0, Shade(plank, 1.3f)}, {1, plankDark}}));
    }
  }
  return cv.ToBitmap();
}

eng::Bitmap MapStone() {
  Canvas cv(48, 32);
  const Shape stone = Ellipse({24, 16}, 19, 11);
  cv.FillSoft(Ellipse({25, 19}, 20, 11), WithAlpha(Color::Black(), 0.25f), 4);
  cv.Fill(Grow(stone, 2), WithAlpha(Color::Hex(0x8C6A3A), 0.9f));
  // The centre lies up and left of the stone's middle, so the far right end, about 25 away, is
  // past the radius and fully dark.
  cv.Fill(stone, Paint::Radial({18, 11}, 24, {{0, Color::Hex(0xFFF1CC)}, {0.6f, kSand}, {1, kSandDark}}));
  return cv.ToBitmap();
}

eng::Bitmap MapCloud() {
  Canvas cv(256, 128);
  // The rounded bar fills the notches between the circles along the bottom. As one shape, only the
  // outer rim is softened.
  const Shape puff = Union(Union(Circle({88, 70}, 40), Circle({140, 56}, 50)),
                           Union(Circle({190, 76}, 34), RoundRect(50, 70, 220, 108, 19)));
  cv.FillSoft(puff, Paint::Linear({0, 10}, {0, 110}, {{0, Color::White()}, {0.7f, Color::Hex(0xF2F8FF)},
                                                      {1, Color::Hex(0xD5E6F7)}}),
              14);
  return cv.ToBitmap();
}

}  // namespace cub::art
