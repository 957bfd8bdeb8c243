/*
 * Paints the effect pictures, each function on a canvas of its own with nothing shared but a few
 * small helpers. Most build light in layers, from a wide and faint glow to a narrow and bright
 * core, so the order of the fills matters. Many shapes are sized so that they end just inside the
 * canvas; making one larger can cut it off at the border. Edges are mostly soft fills, whose
 * softness adds half its value to the reach of a shape.
 */
#include "content/art/effects.h"

#include <cmath>

#include "content/art/canvas.h"
#include "content/art/figures.h"
#include "content/art/palette.h"

namespace cub::art {

using eng::Color;
using eng::Vec2;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color kWhite = Color::White();

// With y pointing down, growing angles turn clockwise on screen: 0 is right, pi / 2 is down.
Vec2 Direction(float radians) { return {std::cos(radians), std::sin(radians)}; }

// A thick line through the points: capsules joined end to end.
Shape Polyline(const std::vector<Vec2>& pts, float r) {
  // Needs at least two points, as the first pair is read without a check. The capsules' round ends
  // fill the corners between segments.
  Shape s = Capsule(pts[0], pts[1], r);
  for (std::size_t i = 2; i < pts.size(); ++i) s = Union(std::move(s), Capsule(pts[i - 1], pts[i], r));
  return s;
}

Shape FourPointStar(Vec2 c, float outer, float inner) { return Star(c, outer, inner, 4, 0); }

}  // namespace

eng::Bitmap Burst() {
  Canvas cv(128, 128);
  const Vec2 c{64, 64};
  cv.Fill(Circle(c, 40), Paint::Radial(c, 40, {{0, WithAlpha(kWhite, 0)}, {0.7f, WithAlpha(kWhite, 0.12f)},
                                              {1, WithAlpha(kWhite, 0.5f)}}));
  cv.FillSoft(Outline(Circle(c, 40), 5), WithAlpha(kWhite, 0.95f), 2.5f);
  for (int i = 0; i < 8; ++i) {
    float a = i * kPi / 4 + 0.2f;
    Vec2 d = Direction(a);
    // Ellipse takes its angle in degrees, hence the conversion; the long axis points away from the
    // centre. The droplet ends at 52 + 8.5 + 1 = 61.5 pixels, just inside the canvas's 64.
    cv.FillSoft(Ellipse(c + d * 52, 8.5f, 4, a * 180 / kPi), kWhite, 2);
    // Half a step of pi / 4 further on, so the small drops sit between the large ones.
    Vec2 side = Direction(a + kPi / 8);
    cv.FillSoft(Circle(c + side * 47, 3), WithAlpha(kWhite, 0.85f), 1.5f);
  }
  return cv.ToBitmap();
}

eng::Bitmap RainbowBurst() {
  Canvas cv(128, 128);
  const Vec2 c{64, 64};
  auto hue = [](int i) { return kBubbleHues[std::size_t(i)].base; };
  // The last stop repeats the first, so the wheel closes without a visible seam.
  Paint wheel = Paint::Conic(c, -90, {{0.f, hue(2)}, {1 / 6.f, hue(5)}, {2 / 6.f, hue(4)}, {3 / 6.f, hue(1)},
                                      {4 / 6.f, hue(0)}, {5 / 6.f, hue(3)}, {1.f, hue(2)}});
  cv.FillSoft(Outline(Circle(c, 42), 12), wheel, 5);
  cv.FillSoft(Outline(Circle(c, 42), 3), WithAlpha(kWhite, 0.9f), 2);
  for (int i = 0; i < 6; ++i) {
    // Starts at the top and places a sparkle every 60 degrees.
    float a = i * kPi / 3 - kPi / 2;
    Vec2 p = c + Direction(a) * 54;
    cv.FillSoft(Circle(p, 7), WithAlpha(hue(i), 0.6f), 6);
    cv.FillSoft(FourPointStar(p, 9, 2.5f), kWhite, 1.5f);
  }
  return cv.ToBitmap();
}

eng::Bitmap Lightning() {
  Canvas cv(64, 256);
  const std::vector<Vec2> bolt = {{36, 2}, {26, 40}, {40, 70}, {22, 112}, {38, 140}, {24, 186}, {36, 214}, {30, 254}};
  // Both branches start on corners of the bolt, (40, 70) and (24, 186), and must move with them to
  // stay attached.
  const std::vector<Vec2> branch = {{40, 70}, {52, 92}, {48, 110}};
  const std::vector<Vec2> branch2 = {{24, 186}, {12, 204}, {16, 222}};
  Shape main = Polyline(bolt, 1);
  Shape arms = Union(Polyline(branch, 1), Polyline(branch2, 1));
  // The thin shapes are grown again for each layer: the bolt's radius of 1 becomes 10 for the
  // glow, 4.5 for the cyan body and 2.2 for the white core. The branches get no core and so stay
  // dimmer.
  cv.FillSoft(Grow(main, 9), WithAlpha(Color::Hex(0x5FD4FF), 0.45f), 14);
  cv.FillSoft(Grow(arms, 5), WithAlpha(Color::Hex(0x5FD4FF), 0.35f), 8);
  cv.FillSoft(Grow(main, 3.5f), Color::Hex(0xB8F0FF), 2);
  cv.FillSoft(Grow(arms, 1.8f), Color::Hex(0xB8F0FF), 1.5f);
  cv.Fill(Grow(main, 1.2f), kWhite);
  return cv.ToBitmap();
}

eng::Bitmap FlameTrail() {
  Canvas cv(64, 128);
  // The gradient below spans this shape exactly: its top is at 32 - 24 = 8 and its end at 124 + 2
  // = 126.
  Shape outer = TaperedCapsule({32, 32}, {32, 124}, 24, 2);
  Shape tongues = Union(TaperedCapsule({22, 46}, {12, 100}, 9, 1), TaperedCapsule({42, 50}, {52, 96}, 8, 1));
  Paint hot = Paint::Linear({0, 8}, {0, 126}, {{0, ui::kFlameLight}, {0.3f, ui::kFlame},
                                               {0.7f, WithAlpha(ui::kFlameDark, 0.7f)}, {1, WithAlpha(ui::kFlameDark, 0)}});
  // Head and tongues are filled as one shape, because separate translucent fills would look denser
  // where they overlap.
  cv.FillSoft(Union(outer, tongues), hot, 6);
  cv.FillSoft(TaperedCapsule({32, 30}, {32, 100}, 14, 1), Paint::Linear({0, 16}, {0, 100},
                                                                          {{0, Color::Hex(0xFFFBE0)}, {0.5f, ui::kFlameLight},
                                                                           {1, WithAlpha(ui::kFlameLight, 0)}}),
              5);
  cv.FillSoft(Circle({32, 30}, 10), WithAlpha(kWhite, 0.85f), 8);
  return cv.ToBitmap();
}

eng::Bitmap EffectLeaf() {
  Canvas cv(48, 48);
  cv.FillSoft(Leaf({10, 40}, {40, 8}, 13), WithAlpha(ui::kLeafLight, 0.5f), 8);
  // An outline of 0 leaves out the ink, which would otherwise show through the glow.
  PaintLeaf(cv, {10, 40}, {40, 8}, 10, 0);
  return cv.ToBitmap();
}

eng::Bitmap WaterWave() {
  Canvas cv(256, 128);
  // Two breaking crests, 128 px apart: a round head curling forward over a hollow.
  const float crests[] = {80, 208};
  // The water runs 16 pixels past both sides and the bottom, so none of those edges shows in the
  // picture.
  Shape water = RoundRect(-16, 86, 272, 144, 0);
  for (float x : crests) {
    Shape head = Union(Circle({x, 58}, 30), Polygon({{x - 70, 100}, {x - 22, 38}, {x, 28}, {x + 12, 100}}));
    water = Union(std::move(water), std::move(head));
  }
  // The hollows are cut after all parts are joined, because each spans y = 57 to 95 and also has
  // to bite into the water, whose top is at 86.
  for (float x : crests) water = Subtract(std::move(water), Circle({x + 27, 76}, 19));
  cv.Fill(water, Paint::Linear({0, 26}, {0, 127}, {{0, ui::kWaterLight}, {0.3f, ui::kWater},
                                                  {0.75f, WithAlpha(ui::kWaterDark, 0.85f)}, {1, WithAlpha(ui::kWaterDark, 0)}}));
  for (float x : crests) {
    // Foam riding the crest and the curl's lip, a swell line inside, spray flying ahead.
    Shape foam = Intersect(Outline(Circle({x, 58}, 27), 7), Polygon({{x - 26, 20}, {x + 40, 20}, {x + 40, 66}, {x - 26, 44}}));
    // Cutting the foam with the finished water keeps it out of the hollow.
    cv.FillSoft(Intersect(foam, water), Color::White(), 2);
    cv.Fill(Curve({x - 56, 98}, {x - 28, 70}, {x - 8, 64}, 2.5f), WithAlpha(ui::kWaterLight, 0.6f), Blend::Atop);
    // These offsets are relative to the crest in x but absolute in y: for the crest at 80, {34,
    // 44} lands at (114, 44).
    for (Vec2 d : {Vec2{34, 44}, Vec2{42, 34}, Vec2{30, 26}, Vec2{46, 50}})
      cv.FillSoft(Circle(Vec2{x, 0} + d, 3), WithAlpha(kWhite, 0.95f), 1.5f);
  }
  return cv.ToBitmap();
}

eng::Bitmap Glow() {
  Canvas cv(128, 128);
  const Vec2 c{64, 64};
  for (int i = 0; i < 12; ++i) {
    float a = i * kPi / 6;
    // Each ray is a wedge 0.2 radians wide, about 11 degrees, out of the 30 degrees from one ray
    // to the next.
    Shape ray = Polygon({c, c + Direction(a - 0.1f) * 62, c + Direction(a + 0.1f) * 62});
    cv.FillSoft(ray, Paint::Radial(c, 62, {{0, WithAlpha(kWhite, 0.55f)}, {1, WithAlpha(kWhite, 0)}}), 6);
  }
  cv.Fill(Circle(c, 60), Paint::Radial(c, 60, {{0, WithAlpha(kWhite, 0.95f)}, {0.35f, WithAlpha(kWhite, 0.5f)},
                                              {1, WithAlpha(kWhite, 0)}}));
  return cv.ToBitmap();
}

eng::Bitmap Sparkle() {
  Canvas cv(64, 64);
  const Vec2 c{32, 32};
  cv.Fill(Circle(c, 24), Paint::Radial(c, 24, {{0, WithAlpha(kWhite, 0.7f)}, {1, WithAlpha(kWhite, 0)}}));
  cv.FillSoft(FourPointStar(c, 30, 5), kWhite, 1.5f);
  // Turned by 45 degrees, the small star's points fall between those of the large one.
  cv.FillSoft(Rotate(FourPointStar(c, 14, 3), c, 45), WithAlpha(kWhite, 0.8f), 1.5f);
  return cv.ToBitmap();
}

eng::Bitmap AimHint() {
  Canvas cv(64, 128);
  // Three chevrons pointing up, fainter towards the tip: "shoot this way", not an aim line.
  for (int i = 0; i < 3; ++i) {
    // The chevrons' feet are at y = 104, 68 and 32, with opacities of 0.95, 0.7 and 0.45. The
    // topmost reaches 32 - 18 - 6 - 2.5 = 5.5 with its dark rim, still inside the canvas.
    const float y = 104 - 36.f * float(i);
    Shape chevron = Union(Capsule({12, y}, {32, y - 18}, 6), Capsule({32, y - 18}, {52, y}, 6));
    const float alpha = 0.95f - 0.25f * float(i);
    cv.Fill(Grow(chevron, 2.5f), WithAlpha(Color::Hex(0x1B3A5C), 0.6f * alpha));
    cv.Fill(chevron, WithAlpha(kWhite, alpha));
  }
  return cv.ToBitmap();
}

eng::Bitmap AimDot() {
  Canvas cv(32, 32);
  const Vec2 c{16, 16};
  cv.Fill(Circle(c, 14), Paint::Radial(c, 14, {{0.5f, WithAlpha(kWhite, 0.45f)}, {1, WithAlpha(kWhite, 0)}}));
  cv.Fill(Circle(c, 8), Paint::Radial(c + Vec2{-2, -2}, 10, {{0, kWhite}, {1, Color::Hex(0xE2E8F0)}}));
  cv.Fill(Outline(Circle(c, 7.5f), 1.2f), WithAlpha(Color::Hex(0xB0BCCC), 0.8f), Blend::Atop);
  return cv.ToBitmap();
}

}  // namespace cub::art
