#include "content/art/map_art.h"

#include <cmath>

#include "content/art/canvas.h"
#include "content/art/figures.h"
#include "content/art/noise.h"
#include "content/art/palette.h"
#include "content/art/sphere.h"

namespace cub::art {

using eng::Color;
using eng::Vec2;

namespace {

const Vec2 kBadge{64, 64};

void PaintBadge(Canvas& cv, const Hue& disc, const Hue& ring) {
  Shape outer = Circle(kBadge, 56);
  cv.Shadow(outer, {0, 4}, 8, WithAlpha(Color::Black(), 0.35f));
  cv.Fill(Grow(outer, 3.5f), ui::kInk);
  cv.Fill(outer, Paint::Linear({0, 8}, {0, 120}, {{0, ring.light}, {0.5f, ring.base}, {1, ring.dark}}));
  cv.Fill(Grow(Circle(kBadge, 42), 2.5f), Shade(ring.dark, 0.7f));
  PaintSphere(cv, kBadge, 42, disc);
}

void PaintPadlock(Canvas& cv, Vec2 c, float s) {
  // s = 1 fits a 64x64 box centred on c.
  Shape shackle = Outline(Subtract(RoundRect(c.x - 14 * s, c.y - 26 * s, c.x + 14 * s, c.y + 4 * s, 14 * s),
                                   RoundRect(c.x - 30 * s, c.y - 2 * s, c.x + 30 * s, c.y + 40 * s, 1)),
                          7 * s);
  Shape body = RoundRect(c.x - 21 * s, c.y - 6 * s, c.x + 21 * s, c.y + 26 * s, 8 * s);
  cv.Fill(Grow(Union(shackle, body), 3 * s), ui::kInk);
  cv.Fill(shackle, Paint::Linear(c + Vec2{-16, 0} * s, c + Vec2{16, 0} * s,
                                 {{0, ui::kSlateDark}, {0.3f, ui::kSlateLight}, {1, ui::kSlate}}));
  cv.Fill(body, Paint::Linear(c + Vec2{0, -6} * s, c + Vec2{0, 26} * s,
                              {{0, ui::kGoldLight}, {0.4f, ui::kGold}, {1, ui::kGoldDark}}));
  cv.Fill(Union(Circle(c + Vec2{0, 6} * s, 5 * s), Capsule(c + Vec2{0, 6} * s, c + Vec2{0, 16} * s, 2.5f * s)),
          Shade(ui::kInk, 1.1f));
  cv.FillSoft(RoundRect(c.x - 16 * s, c.y - 3 * s, c.x + 10 * s, c.y + 1 * s, 2 * s), WithAlpha(Color::White(), 0.6f),
              2 * s, Blend::Atop);
}

}  // namespace

eng::Bitmap MarkerOpen() {
  Canvas cv(128, 128);
  PaintBadge(cv, kBubbleHues[5], {ui::kGoldLight, ui::kGold, ui::kGoldDark});
  return cv.ToBitmap();
}

eng::Bitmap MarkerLocked() {
  Canvas cv(128, 128);
  const Hue slate{ui::kSlateLight, ui::kSlate, ui::kSlateDark};
  PaintBadge(cv, {Shade(ui::kSlate, 1.2f), Shade(ui::kSlate, 0.9f), ui::kSlateDark}, slate);
  PaintPadlock(cv, kBadge + Vec2{0, 4}, 1.05f);
  return cv.ToBitmap();
}

eng::Bitmap MarkerStars(int stars) {
  Canvas cv(128, 60);
  const Vec2 spots[] = {{24, 38}, {64, 30}, {104, 38}};
  const float tilt[] = {-18, 0, 18};
  for (int i = 0; i < 3; ++i) {
    float outer = i == 1 ? 23.f : 19.f;
    Shape star = Rotate(Star(spots[i], outer, outer * 0.46f, 5, outer * 0.06f), spots[i], tilt[i]);
    bool lit = i < stars;
    cv.Fill(Grow(star, 2.5f), lit ? Shade(ui::kGoldDark, 0.6f) : ui::kSlateDark);
    cv.Fill(star, lit ? Paint::Linear(spots[i] - Vec2{0, outer}, spots[i] + Vec2{0, outer},
                                      {{0, ui::kGoldLight}, {0.45f, ui::kGold}, {1, ui::kGoldDark}})
                      : Paint::Linear(spots[i] - Vec2{0, outer}, spots[i] + Vec2{0, outer},
                                      {{0, Shade(ui::kSlateDark, 0.8f)}, {1, ui::kSlate}}));
    if (lit)
      cv.FillSoft(Ellipse(spots[i] + Vec2{-6, -6}, 6, 3, -35), WithAlpha(Color::White(), 0.8f), 2, Blend::Atop);
  }
  return cv.ToBitmap();
}

eng::Bitmap Padlock() {
  Canvas cv(64, 64);
  PaintPadlock(cv, {32, 34}, 1);
  return cv.ToBitmap();
}

eng::Bitmap MapBackground() {
  const int size = 256;
  Canvas cv(size, size);
  // Meadow: two greens mixed by wrapping noise, so the tile repeats without a seam.
  cv.Fill(RoundRect(-2, -2, size + 2, size + 2, 0), Paint::Custom([](Vec2 p) {
            float n = Fbm(p * (1 / 32.f), 91u, 3, 8);
            return Color::Lerp(Color::Hex(0x7ED957), Color::Hex(0x5DBF45), std::clamp((n - 0.3f) * 1.8f, 0.f, 1.f));
          }));
  // Grass tufts, clover spots and small flowers, each drawn again across the edges it crosses.
  Scatter sc(2024u);
  auto wrapped = [&](auto&& draw, Vec2 at, float reach) {
    for (int oy = -1; oy <= 1; ++oy)
      for (int ox = -1; ox <= 1; ++ox) {
        Vec2 p = at + Vec2{float(ox * size), float(oy * size)};
        if (p.x + reach < 0 || p.y + reach < 0 || p.x - reach > size || p.y - reach > size) continue;
        draw(p);
      }
  };
  for (int i = 0; i < 26; ++i) {
    Vec2 at{sc.Range(0, size), sc.Range(0, size)};
    float h = sc.Range(7, 12);
    wrapped(
        [&](Vec2 p) {
          for (float dx : {-4.f, 0.f, 4.f})
            cv.Fill(TaperedCapsule(p + Vec2{dx * 0.6f, 0}, p + Vec2{dx * 1.6f, -h + std::abs(dx) * 0.5f}, 1.6f, 0.4f),
                    WithAlpha(Color::Hex(0x3E9E36), 0.8f));
        },
        at, 16);
  }
  for (int i = 0; i < 14; ++i) {
    Vec2 at{sc.Range(0, size), sc.Range(0, size)};
    float r = sc.Range(2.5f, 4.f);
    Color petal = i % 3 == 0 ? Color::Hex(0xFFF4C2) : (i % 3 == 1 ? Color::Hex(0xFFC2DD) : Color::White());
    wrapped(
        [&](Vec2 p) {
          for (int k = 0; k < 5; ++k) {
            float a = k * 1.2566f;
            cv.Fill(Circle(p + Vec2{std::cos(a), std::sin(a)} * r, r * 0.8f), petal);
          }
          cv.Fill(Circle(p, r * 0.6f), ui::kGold);
        },
        at, 12);
  }
  for (int i = 0; i < 10; ++i) {
    Vec2 at{sc.Range(0, size), sc.Range(0, size)};
    wrapped([&](Vec2 p) { cv.FillSoft(Ellipse(p, 14, 6), WithAlpha(Color::Hex(0xA8EE7A), 0.45f), 6); }, at, 20);
  }
  return cv.ToBitmap();
}

eng::Bitmap GameSky() {
  const int w = 256, h = 512;
  Canvas cv(w, h);
  // Deep blue at the top (behind the score band) to a light aqua towards the ground; copies side
  // by side show no seam (the gradient is vertical, the bubbles keep off the sides).
  cv.Fill(RoundRect(-2, -2, w + 2, h + 2, 0),
          Paint::Linear({0, 0}, {0, float(h)}, {{0, Color::Hex(0x1E5FA0)}, {0.5f, Color::Hex(0x3C9AD6)},
                                                 {0.8f, Color::Hex(0x8FD6EE)}, {1, Color::Hex(0xB4E8F4)}}));
  // Floating bubbles, very faint, bigger and softer towards the top.
  Scatter sc(4711u);
  for (int i = 0; i < 22; ++i) {
    Vec2 at{sc.Range(24, float(w) - 24), sc.Range(0, float(h) * 0.85f)};
    float r = sc.Range(6, 22) * (1.3f - at.y / h);
    cv.FillSoft(Circle(at, r), WithAlpha(Color::White(), sc.Range(0.06f, 0.14f)), r * 0.35f);
    cv.FillSoft(Circle(at + Vec2{-r * 0.35f, -r * 0.35f}, r * 0.25f), WithAlpha(Color::White(), 0.12f), r * 0.2f);
  }
  return cv.ToBitmap();
}

eng::Bitmap GameMeadow() {
  const int w = 1664, h = 256;  // 26 x 4 world units at 64 px a unit; x 832 is the field's middle
  const float unit = 64, mid = w / 2.f;
  Canvas cv(w, h);
  auto x = [&](float worldX) { return mid + worldX * unit; };
  auto y = [&](float belowTop) { return belowTop * unit; };  // world units below the picture's top
  // The far hill on the right, where freed cubs land: its crest runs level over x 0.6..3.5.
  Shape hill = Ellipse({x(2.25f), y(0.35f) + 200}, 260, 200);
  cv.Fill(Grow(hill, 3), Color::Hex(0x4E9E36));
  cv.Fill(hill, Paint::Linear({0, y(0.35f)}, {0, y(0.35f) + 140},
                              {{0, Color::Hex(0x8EDB5E)}, {0.25f, Color::Hex(0x6CC24A)}, {1, Color::Hex(0x4FA83A)}}));
  cv.Fill(Outline(Translate(hill, {0, 3}), 2), WithAlpha(Color::White(), 0.25f), Blend::Atop);
  // Rolling near meadow along the whole width, under the launcher and the bear.
  const Color nearTop = Color::Hex(0x7ED957), nearBottom = Color::Hex(0x58B23E);
  Paint near = Paint::Linear({0, y(2.3f)}, {0, float(h)}, {{0, nearTop}, {1, nearBottom}});
  Shape meadow = RoundRect(-40, y(2.55f), w + 40, h + 40, 0);
  for (float cx = -12; cx <= 12; cx += 3.2f) meadow = Union(meadow, Ellipse({x(cx), y(2.55f) + 30}, 150, 48));
  cv.Fill(Grow(meadow, 3), Color::Hex(0x4E9E36));
  cv.Fill(meadow, near);
  return cv.ToBitmap();
}

eng::Bitmap GameGround() {
  Canvas cv(8, 64);
  // From the meadow's own bottom colour to a deeper green further down.
  cv.Fill(RoundRect(-1, -1, 9, 65, 0), Paint::Linear({0, 0}, {0, 64}, {{0, Color::Hex(0x58B23E)}, {1, Color::Hex(0x3F8F2E)}}));
  return cv.ToBitmap();
}

}  // namespace cub::art
