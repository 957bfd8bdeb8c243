/*
 * Supplies outlines and ready-painted figures that other pictures are composed from. The outlines
 * sample a closed curve into points, with y negated where the formula counts upwards, and hand
 * them to Polygon. The figure painters draw onto the caller's canvas and express nearly all
 * measures as multiples of the head radius r, so a cub keeps its proportions at any size. PaintCub
 * lays down the body first and then calls PaintCubHead, which must come last to overlap it.
 */
#include "content/art/figures.h"

#include <cmath>

#include "content/art/palette.h"

namespace cub::art {

using eng::Color;
using eng::Vec2;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

Shape Teardrop(Vec2 c, float r, float h) {
  // x = sin t * sin(t/2), y = cos t: a round bottom growing into a point at t = 0.
  std::vector<Vec2> pts;
  const int n = 36;
  float up = h - r;  // from the round part's centre to the tip
  for (int i = 0; i < n; ++i) {
    float t = 2 * kPi * i / n;
    // t stays below 2 pi, so sin(t / 2) is not negative and the fractional power is defined.
    float x = std::sin(t) * std::pow(std::sin(t / 2), 0.9f);
    float y = std::cos(t);
    // The upper half is stretched by up and the lower by r, which makes the total height h. With r
    // = 10 and h = 30 the tip is 20 above c and the bottom 10 below.
    pts.push_back(c + Vec2{x * r * 1.1f, y > 0 ? -y * up : -y * r});
  }
  return Polygon(std::move(pts));
}

Shape Flame(Vec2 c, float size, float lean) {
  std::vector<Vec2> pts;
  const int n = 40;
  float r = size * 0.36f;
  // c is the flame's lowest point, not its middle. For size 100, r is 36, the centre lies 36 above
  // c and the tip another 64 above that.
  Vec2 centre = c - Vec2{0, r};
  for (int i = 0; i < n; ++i) {
    float t = 2 * kPi * i / n;
    float x = std::sin(t) * std::pow(std::sin(t / 2), 0.8f);
    float y = std::cos(t);
    float height = y > 0 ? y * (size - r) : y * r;  // upwards positive
    // The bend grows with the square of the height and is zero below the centre, so the foot stays
    // in place while the tip moves: by 28 pixels for lean 1 and size 100.
    float bend = lean * size * 0.28f * std::pow(std::max(height, 0.f) / (size - r), 2.f);
    // Two tongues licking up beside the tip give it a flame's silhouette.
    float tongue = 0.12f * std::sin(t * 3) * std::max(y, 0.f);
    pts.push_back(centre + Vec2{(x + tongue) * r * 1.05f + bend, -height});
  }
  return Polygon(std::move(pts));
}

Shape Leaf(Vec2 base, Vec2 tip, float halfWidth) {
  Vec2 axis = tip - base;
  float len = axis.Length();
  // Base and tip must differ, as the axis is divided by its length.
  Vec2 u = axis / len, n{-u.y, u.x};
  std::vector<Vec2> pts;
  const int half = 14;
  for (int i = 0; i <= half; ++i) {  // one side base->tip, the other tip->base
    float t = float(i) / half;
    // The max guards against a sine slightly below zero from rounding at t = 1, whose fractional
    // power would be NaN. The last factor narrows the leaf towards its tip: halfway along, w is
    // 0.875 of halfWidth.
    float w = std::pow(std::max(std::sin(kPi * t), 0.f), 0.8f) * halfWidth * (1 - 0.25f * t);
    pts.push_back(base + u * (t * len) + n * w);
  }
  // Leaves out both ends, which the first loop has already added, so no point occurs twice.
  for (int i = half - 1; i > 0; --i) {
    float t = float(i) / half;
    float w = std::pow(std::max(std::sin(kPi * t), 0.f), 0.8f) * halfWidth * (1 - 0.25f * t);
    pts.push_back(base + u * (t * len) - n * w);
  }
  return Polygon(std::move(pts));
}

Shape Heart(Vec2 c, float size) {
  std::vector<Vec2> pts;
  const int n = 44;
  float k = size / 34.f;
  for (int i = 0; i < n; ++i) {
    float t = 2 * kPi * i / n;
    float x = 16 * std::pow(std::sin(t), 3.f);
    float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // The curve is lowest at y = -17 and its notch is at y = 5; adding 3 brings c near the middle.
    // At size 34 (k = 1) the point lies 14 below c, the notch 8 above it, and the heart is 32
    // wide.
    pts.push_back(c + Vec2{x * k, -(y + 3) * k});
  }
  return Polygon(std::move(pts));
}

void PaintLeaf(Canvas& cv, Vec2 base, Vec2 tip, float halfWidth, float outline) {
  Shape leaf = Leaf(base, tip, halfWidth);
  Vec2 n = (tip - base).Normalized();
  Vec2 side{-n.y, n.x};
  // The gradient runs across the leaf rather than along it, light on the side that also gets the
  // gloss.
  cv.Fill(leaf, Paint::Linear(base + side * halfWidth, base - side * halfWidth,
                              {{0, ui::kLeafLight}, {0.55f, ui::kLeaf}, {1, ui::kLeafDark}}));
  cv.Fill(Curve(base, Vec2::Lerp(base, tip, 0.5f) + side * (halfWidth * 0.12f), tip - n * (halfWidth * 0.3f),
                halfWidth * 0.07f),
          WithAlpha(ui::kLeafDark, 0.8f), Blend::Atop);
  cv.FillSoft(Leaf(Vec2::Lerp(base, tip, 0.2f) + side * (halfWidth * 0.35f),
                   Vec2::Lerp(base, tip, 0.7f) + side * (halfWidth * 0.3f), halfWidth * 0.18f),
              WithAlpha(Color::White(), 0.5f), 2.f, Blend::Atop);
  // Drawn behind, the ink fills just what is not yet opaque, so it shows around the leaf over
  // empty canvas but not over opaque paint.
  if (outline > 0) cv.Fill(Grow(leaf, outline), ui::kInk, Blend::Behind);
}

void PaintCubHead(Canvas& cv, Vec2 c, float r) { PaintCubHead(cv, c, r, {ui::kFurLight, ui::kFur}); }

void PaintCubHead(Canvas& cv, Vec2 c, float r, const Fur& fur) {
  const Color ink = ui::kInk;
  // The outline grows with the head but does not go below 1.5 pixels: r = 66 gives 4.62, while r =
  // 20 would give 1.4 and is raised to 1.5.
  float line = std::max(1.5f, r * 0.07f);
  // Ears first, so the head overlaps them.
  for (float sx : {-1.f, 1.f}) {
    Vec2 ec = c + Vec2{sx * 0.74f, -0.66f} * r;
    cv.Fill(Circle(ec, 0.33f * r), Paint::Radial(ec + Vec2{-0.1f, -0.1f} * r, 0.4f * r,
                                                  {{0, fur.light}, {1, fur.base}}));
    cv.Fill(Circle(ec + Vec2{0, 0.03f} * r, 0.17f * r), Color::Hex(0xF2B48A));
  }
  Shape head = Ellipse(c, r, 0.9f * r);
  cv.Fill(head, Paint::Radial(c + Vec2{-0.3f, -0.4f} * r, 1.4f * r,
                              {{0, Shade(fur.light, 1.15f)}, {0.55f, fur.light}, {1, fur.base}}));
  // Muzzle, nose and mouth.
  Vec2 mc = c + Vec2{0, 0.34f} * r;
  cv.Fill(Ellipse(mc, 0.44f * r, 0.32f * r), Paint::Radial(mc + Vec2{0, -0.1f} * r, 0.5f * r,
                                                             {{0, Color::Hex(0xFFF6E6)}, {1, ui::kMuzzle}}));
  Vec2 nose = c + Vec2{0, 0.22f} * r;
  cv.Fill(Ellipse(nose, 0.15f * r, 0.1f * r), Color::Hex(0x3B1E10));
  cv.FillSoft(Ellipse(nose + Vec2{-0.04f, -0.04f} * r, 0.05f * r, 0.03f * r), WithAlpha(Color::White(), 0.8f), 1.f);
  // sx mirrors the stroke, so the two halves of the mouth meet under the nose.
  for (float sx : {-1.f, 1.f})
    cv.Fill(Curve(nose + Vec2{0, 0.08f} * r, nose + Vec2{sx * 0.02f, 0.24f} * r, nose + Vec2{sx * 0.17f, 0.19f} * r,
                  line * 0.4f, 8),
            Color::Hex(0x3B1E10));
  // Eyes with two catch lights each; blush under them.
  for (float sx : {-1.f, 1.f}) {
    Vec2 eye = c + Vec2{sx * 0.38f, -0.06f} * r;
    cv.Fill(Ellipse(eye, 0.115f * r, 0.145f * r), Color::Hex(0x22120A));
    cv.Fill(Circle(eye + Vec2{-0.035f, -0.055f} * r, 0.045f * r), Color::White());
    cv.Fill(Circle(eye + Vec2{0.04f, 0.05f} * r, 0.02f * r), WithAlpha(Color::White(), 0.8f));
    cv.FillSoft(Ellipse(c + Vec2{sx * 0.64f, 0.24f} * r, 0.15f * r, 0.09f * r), WithAlpha(ui::kBlush, 0.6f),
                r * 0.08f, Blend::Atop);
  }
  // Outline around head and ears together, drawn behind.
  Shape silhouette = Union(head, Union(Circle(c + Vec2{-0.74f, -0.66f} * r, 0.33f * r),
                                       Circle(c + Vec2{0.74f, -0.66f} * r, 0.33f * r)));
  // The silhouette repeats the ears' centres and radii from above, so they must change together.
  // Over a body that is already opaque, this ink does not show.
  cv.Fill(Grow(silhouette, line), ink, Blend::Behind);
}

void PaintCub(Canvas& cv, Vec2 c, float r, bool armsUp) {
  const Color ink = ui::kInk;
  // The same formula as in PaintCubHead, so body and head get outlines of equal width.
  float line = std::max(1.5f, r * 0.07f);
  Paint fur = Paint::Radial(c + Vec2{-0.3f, 0.6f} * r, 1.8f * r, {{0, ui::kFurLight}, {1, ui::kFur}});
  // Body, feet and arms, behind the head.
  Vec2 body = c + Vec2{0, 1.05f} * r;
  Shape torso = Ellipse(body, 0.72f * r, 0.7f * r);
  Shape feet = Union(Ellipse(body + Vec2{-0.42f, 0.6f} * r, 0.3f * r, 0.22f * r),
                     Ellipse(body + Vec2{0.42f, 0.6f} * r, 0.3f * r, 0.22f * r));
  // Raised paws end 0.95 r above the body's centre, which is 0.1 r below the head's centre; the
  // parachute's lines are placed to meet them there.
  Shape arms = armsUp ? Union(Capsule(body + Vec2{-0.5f, -0.25f} * r, body + Vec2{-0.95f, -0.95f} * r, 0.19f * r),
                              Capsule(body + Vec2{0.5f, -0.25f} * r, body + Vec2{0.95f, -0.95f} * r, 0.19f * r))
                      : Union(Capsule(body + Vec2{-0.55f, -0.2f} * r, body + Vec2{-0.75f, 0.25f} * r, 0.19f * r),
                              Capsule(body + Vec2{0.55f, -0.2f} * r, body + Vec2{0.75f, 0.25f} * r, 0.19f * r));
  Shape all = Union(torso, Union(feet, arms));
  // One ink shape under the joined parts gives a single outline without lines between torso, feet
  // and arms. It is painted normally and so covers what the canvas already holds.
  cv.Fill(Grow(all, line), ink);
  cv.Fill(all, fur);
  cv.Fill(Ellipse(body + Vec2{0, 0.12f} * r, 0.42f * r, 0.42f * r), ui::kMuzzle, Blend::Atop);
  for (float sx : {-1.f, 1.f})
    cv.Fill(Ellipse(body + Vec2{sx * 0.42f, 0.62f} * r, 0.15f * r, 0.11f * r), Color::Hex(0xF2B48A), Blend::Atop);
  // The head reaches 0.9 r down while the torso starts 0.35 r below c, so painting it last hides
  // the torso's top.
  PaintCubHead(cv, c, r);
}

}  // namespace cub::art
