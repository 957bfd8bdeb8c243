/*
 * Paints the bear, the cubs and their parachute, each on its own canvas and from back to front,
 * since later fills cover earlier ones. PaintParachute serves both the empty parachute and the one
 * with a cub, so the two match. The heads and the whole cubs come from the shared figure painters,
 * while the bear's body and scarf are built here from outlined parts. Many coordinates depend on
 * each other across these functions, above all the paws and the parachute lines.
 */
#include "content/art/creatures.h"

#include <cmath>

#include "content/art/figures.h"
#include "content/art/palette.h"

namespace cub::art {

using eng::Color;
using eng::Vec2;

namespace {

const Color kScarf = Color::Hex(0xE8303C);
const Color kScarfLight = Color::Hex(0xFF7A6E);
const Color kScarfDark = Color::Hex(0x9E1424);
const Color kPawPad = Color::Hex(0xF2B48A);

// A shape filled, outlined in ink behind, and shaded darker towards the lower right.
void FillOutlined(Canvas& cv, const Shape& s, const Paint& p, float line) {
  // The ink copy is filled normally rather than behind, so a part also gets its outline where it
  // overlaps parts painted earlier.
  cv.Fill(Grow(s, line), ui::kInk);
  cv.Fill(s, p);
}

void PaintParachute(Canvas& cv) {
  const Vec2 apex{64, 6};
  const float ribY = 58;
  const float ribs[] = {4, 34, 64, 94, 124};
  // Canopy outline: the dome's upper half, then shallow scallops between the ribs.
  std::vector<Vec2> pts;
  for (int i = 0; i <= 28; ++i) {
    // The angle runs from pi to 2 pi, where the sine is negative and y points down, so the dome
    // goes from (4, 58) over the apex (64, 6) to (124, 58).
    float a = std::numbers::pi_v<float> * (1 + i / 28.f);
    pts.push_back({64 + 60 * std::cos(a), ribY + 52 * std::sin(a)});
  }
  // Walks back from right to left so that the outline closes where the dome began. Halfway between
  // two ribs (k = 3) the hem is 7 pixels higher, at y = 51.
  for (int g = 3; g >= 0; --g)
    for (int k = 1; k <= 6; ++k) {
      float t = k / 6.f;
      float x = ribs[g + 1] + (ribs[g] - ribs[g + 1]) * t;
      pts.push_back({x, ribY - 7 * std::sin(std::numbers::pi_v<float> * t)});
    }
  Shape canopy = Polygon(pts);
  // Lines first, so the canopy and the cub cover their ends.
  const Vec2 paws[] = {{43, 116}, {85, 116}};
  for (int i = 0; i < 5; ++i) {
    // Ribs left of the middle lead to the left paw and those right of it to the right paw; the
    // middle line ends between them.
    Vec2 paw = ribs[i] < 64 ? paws[0] : (ribs[i] > 64 ? paws[1] : Vec2{64, 112});
    cv.Fill(Capsule({ribs[i], ribY - 1}, paw, 1.1f), Color::Hex(0x6B4A36));
  }
  cv.Fill(Grow(canopy, 3), ui::kInk);
  // Gores: alternate red and cream panels, each bounded by the line from the apex to a rib.
  cv.Fill(canopy, Paint::Custom([apex, ribY](Vec2 p) {
            // Extends the line from the apex through p down to the ribs' height. For p = (74, 32),
            // u = 64 + 10 * 52 / 26 = 84, so the gore is 2 and red. The floor of 4 keeps the
            // division finite near the apex.
            float u = 64 + (p.x - 64) * (ribY - apex.y) / std::max(p.y - apex.y, 4.f);
            int gore = std::clamp(int(std::floor((u - 4) / 30)), 0, 3);
            return gore % 2 == 0 ? kScarf : ui::kCream;
          }));
  cv.Fill(canopy, Paint::Radial({44, 18}, 80, {{0, WithAlpha(Color::White(), 0.45f)}, {0.5f, WithAlpha(Color::White(), 0)},
                                              {1, WithAlpha(Color::Black(), 0.28f)}}),
          Blend::Atop);
  for (int i = 1; i < 4; ++i)
    cv.Fill(Curve(apex + Vec2{0, 2}, Vec2{64 + (ribs[i] - 64) * 0.8f, 22}, {ribs[i], ribY - 1}, 0.9f),
            WithAlpha(ui::kInk, 0.5f), Blend::Atop);
}

}  // namespace

eng::Bitmap Bear() {
  Canvas cv(256, 256);
  const Fur fur{Shade(ui::kFurLight, 0.92f), Shade(ui::kFur, 0.85f)};
  const float line = 4.f;
  Paint furPaint = Paint::Radial({100, 150}, 130, {{0, fur.light}, {1, Shade(fur.base, 0.9f)}});
  // Body and feet.
  Shape torso = Union(Ellipse({128, 192}, 72, 54), Ellipse({128, 170}, 56, 44));
  Shape feet = Union(Ellipse({84, 230}, 31, 17), Ellipse({172, 230}, 31, 17));
  // Torso and feet are joined first, so no ink line runs between them.
  FillOutlined(cv, Union(torso, feet), furPaint, line);
  cv.Fill(Ellipse({128, 196}, 46, 38), Paint::Radial({120, 180}, 50, {{0, Color::Hex(0xFFF6E6)}, {1, ui::kMuzzle}}));
  for (float x : {84.f, 172.f}) {
    cv.Fill(Ellipse({x, 233}, 17, 9), kPawPad);
    for (float dx : {-12.f, 0.f, 12.f}) cv.Fill(Circle({x + dx, 220}, 4), kPawPad);
  }
  // Arms resting on the belly, in front of it.
  for (float sx : {-1.f, 1.f}) {
    // sx mirrors the arm about x = 128; the paws end at x = 94 and x = 162.
    Shape arm = Curve({128 + sx * 54, 156}, {128 + sx * 62, 192}, {128 + sx * 34, 204}, 17);
    FillOutlined(cv, arm, furPaint, line);
    cv.Fill(Ellipse({128 + sx * 34, 206}, 10, 7), kPawPad);
  }
  // Scarf: a band round the neck and a tail hanging on the right.
  Shape band = Curve({74, 146}, {128, 170}, {182, 146}, 11);
  Shape tail = Rotate(RoundRect(158, 150, 182, 202, 8), {170, 152}, -14);
  Paint scarf = Paint::Linear({0, 136}, {0, 204}, {{0, kScarfLight}, {0.4f, kScarf}, {1, kScarfDark}});
  // The tail goes before the band, so the band covers its upper end.
  FillOutlined(cv, tail, scarf, line - 1);
  // The stripes use the tail's own pivot and angle, so the three must change together.
  for (float y : {170.f, 184.f})
    cv.Fill(Rotate(RoundRect(156, y, 184, y + 5, 2), {170, 152}, -14), WithAlpha(ui::kCream, 0.85f), Blend::Atop);
  FillOutlined(cv, band, scarf, line - 1);
  cv.Fill(Curve({82, 144}, {128, 164}, {174, 144}, 2.5f), WithAlpha(Color::White(), 0.45f), Blend::Atop);
  // The head comes last because it reaches down to about y = 94 + 0.9 * 66 = 153, over the scarf's
  // upper edge.
  PaintCubHead(cv, {128, 94}, 66, fur);
  return cv.ToBitmap();
}

eng::Bitmap CubStanding() {
  Canvas cv(96, 112);
  PaintCub(cv, {48, 44}, 30, false);
  return cv.ToBitmap();
}

eng::Bitmap Parachute() {
  Canvas cv(128, 120);
  PaintParachute(cv);
  return cv.ToBitmap();
}

eng::Bitmap CubParachute() {
  Canvas cv(128, 168);
  PaintParachute(cv);
  // Position and size make the raised paws meet the lines: the body centre is at y = 114 + 1.05 *
  // 22 = 137.1, and the paws lie 0.95 * 22 = 20.9 above and to either side, near (43, 116) and
  // (85, 116).
  PaintCub(cv, {64, 114}, 22, true);
  return cv.ToBitmap();
}

eng::Bitmap GroundShadow() {
  Canvas cv(64, 24);
  cv.FillSoft(Ellipse({32, 12}, 26, 8), Paint::Radial({32, 12}, 28, 9, {{0, WithAlpha(Color::Hex(0x2A1A10), 0.45f)},
                                                                       {1, WithAlpha(Color::Hex(0x2A1A10), 0.1f)}}),
              8);
  return cv.ToBitmap();
}

}  // namespace cub::art
