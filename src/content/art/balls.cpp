/*
 * Paints the bubble pictures. Each starts as a sphere or filled circle of kBallRadius in the
 * middle of a kBallSize canvas, and details are layered on it back to front, so the order of the
 * calls decides what covers what. A colour index selects a hue through HueOf and a shape through
 * ColourSymbol. Plain and shelled bubbles share Ball and PaintSymbol, and ShellCanvas serves both
 * as the separate overlay and as the top layer of a shelled ball.
 */
#include "content/art/balls.h"

#include <algorithm>
#include <cmath>

#include "content/art/figures.h"
#include "content/art/noise.h"
#include "content/art/sphere.h"

namespace cub::art {

using eng::Color;
using eng::Vec2;

namespace {

const Vec2 kCentre{kBallSize / 2.f, kBallSize / 2.f};

// A thin gold band just inside the edge: what marks a bubble as special.
void PaintGoldRing(Canvas& cv, Vec2 c, float r) {
  Shape band = Outline(Circle(c, r - 5.f), 6.f);
  // The gradient spans the whole ball from top to bottom, so the band is light above and dark
  // below. Atop keeps the paint on pixels already covered, which leaves the corners transparent.
  cv.Fill(band, Paint::Linear(c + Vec2{0, -r}, c + Vec2{0, r},
                              {{0, ui::kGoldLight}, {0.5f, ui::kGold}, {1, ui::kGoldDark}}),
          Blend::Atop);
  cv.Fill(Outline(Circle(c, r - 5.f), 7.5f), WithAlpha(Shade(ui::kGoldDark, 0.6f), 0.6f), Blend::Atop, 0.5f);
}

void PaintFlameIcon(Canvas& cv, Vec2 base, float size) {
  // Three flames joined into one shape, so the white halo follows their common outline. At size 66
  // the side flames stand 13.2 px left and right of the base.
  Shape outer = Union(Flame(base, size, 0.3f), Union(Flame(base + Vec2{-size * 0.2f, 0}, size * 0.6f, -0.9f),
                                                     Flame(base + Vec2{size * 0.2f, 0}, size * 0.55f, 0.9f)));
  cv.Fill(Grow(outer, 3.5f), WithAlpha(Color::White(), 0.95f));
  // y grows downwards, so base minus size is the tip: the flame is dark at its foot and light at
  // the top.
  cv.Fill(outer, Paint::Linear(base, base - Vec2{0, size},
                               {{0, ui::kFlameDark}, {0.5f, ui::kFlame}, {1, ui::kFlameLight}}));
  Shape inner = Flame(base - Vec2{0, size * 0.06f}, size * 0.6f, -0.2f);
  cv.Fill(inner, Paint::Linear(base, base - Vec2{0, size * 0.6f},
                               {{0, ui::kFlameLight}, {1, Color::Hex(0xFFFBE0)}}));
}

void PaintSproutIcon(Canvas& cv, Vec2 base, float size) {
  Vec2 top = base - Vec2{0, size * 0.55f};
  Shape stem = Curve(base, base + Vec2{size * 0.08f, -size * 0.3f}, top, size * 0.06f);
  Shape left = Leaf(top, top + Vec2{-size * 0.5f, -size * 0.28f}, size * 0.18f);
  Shape right = Leaf(top, top + Vec2{size * 0.48f, -size * 0.42f}, size * 0.2f);
  Shape soil = Ellipse(base + Vec2{0, size * 0.04f}, size * 0.3f, size * 0.1f);
  // One halo for the whole plant, painted before any part of it; a halo for each part would lay
  // white over its neighbours.
  cv.Fill(Grow(Union(Union(stem, soil), Union(left, right)), 3.5f), WithAlpha(Color::White(), 0.95f));
  cv.Fill(soil, Color::Hex(0x8A5A2B));
  cv.Fill(stem, ui::kLeafDark);
  // The leaf ends and widths repeat those of left and right above. Change them together, or the
  // halo no longer fits the leaves.
  PaintLeaf(cv, top, top + Vec2{-size * 0.5f, -size * 0.28f}, size * 0.18f, 0);
  PaintLeaf(cv, top, top + Vec2{size * 0.48f, -size * 0.42f}, size * 0.2f, 0);
}

void PaintDropIcon(Canvas& cv, Vec2 c, float size) {
  Shape drop = Teardrop(c, size * 0.3f, size * 0.82f);
  cv.Fill(Grow(drop, 3.5f), WithAlpha(Color::White(), 0.95f));
  cv.Fill(drop, Paint::Radial(c + Vec2{-0.1f, -0.15f} * size, size * 0.55f,
                              {{0, ui::kWaterLight}, {0.5f, ui::kWater}, {1, ui::kWaterDark}}));
  cv.FillSoft(Ellipse(c + Vec2{-0.12f, -0.12f} * size, size * 0.06f, size * 0.12f, 20),
              WithAlpha(Color::White(), 0.9f), 2.f, Blend::Atop);
  // A little wave under the drop.
  Vec2 w = c + Vec2{0, size * 0.42f};
  // The left half bends up and the right half, added next, bends down; they meet at w as one
  // S-shaped line. At size 64 it is about 54 px wide.
  Shape wave = Curve(w + Vec2{-size * 0.42f, 0}, w + Vec2{-size * 0.2f, -size * 0.22f}, w + Vec2{0, 0}, 2.5f);
  wave = Union(wave, Curve(w, w + Vec2{size * 0.2f, size * 0.2f}, w + Vec2{size * 0.42f, 0}, 2.5f));
  cv.Fill(Grow(wave, 2.5f), WithAlpha(Color::White(), 0.95f));
  cv.Fill(wave, ui::kWaterDark);
}

// Returns the canvas, not a bitmap, so that the callers can still add a symbol or a shell.
Canvas Ball(const Hue& h) {
  Canvas cv(kBallSize, kBallSize);
  PaintSphere(cv, kCentre, kBallRadius, h);
  return cv;
}

// An index past the end wraps round to the start, so the lookup stays inside the table.
const Hue& HueOf(int colour) { return kBubbleHues[std::size_t(colour) % kBubbleHues.size()]; }

// The symbol in near-white with a dark band of the bubble's own hue: light on dark reads on
// every hue, and in grey the shape is what is left.
void PaintSymbol(Canvas& cv, int colour, Vec2 centre, float size) {
  const Shape s = ColourSymbol(colour, centre, size);
  // The floor keeps the band visible on small symbols: size 25 gives 3.5 px, while size 11 would
  // give 1.54 and is raised to 2.
  const float band = std::max(2.f, size * 0.14f);
  cv.Fill(Grow(s, band), WithAlpha(Shade(HueOf(colour).dark, 0.55f), 0.85f), Blend::Atop);
  cv.Fill(s, WithAlpha(Color::Hex(0xFFFDF6), 0.95f), Blend::Atop);
}

constexpr float kSymbolSize = 25.f;     // on a plain or shelled bubble
constexpr float kCubSymbolSize = 11.f;  // on a cub bubble's rim, beside the cub

}  // namespace

// Builds the shape around c, with size as a reach from the centre and not a full width: at 25 the
// diamond runs 25 px up and 25 px down. The factors differ from shape to shape.
Shape ColourSymbol(int colour, Vec2 c, float size) {
  const float s = size;
  // The second modulo brings negative indices into range: -1 leaves -1, then 5, the heart; 7 gives
  // 1, the triangle.
  switch (((colour % 6) + 6) % 6) {
    case 0: return Polygon({c + Vec2{0, -s}, c + Vec2{s * 0.78f, 0}, c + Vec2{0, s}, c + Vec2{-s * 0.78f, 0}});
    case 1: return Polygon({c + Vec2{0, -s}, c + Vec2{s * 0.95f, s * 0.68f}, c + Vec2{-s * 0.95f, s * 0.68f}});
    case 2: return RoundRect(c.x - s * 0.72f, c.y - s * 0.72f, c.x + s * 0.72f, c.y + s * 0.72f, s * 0.12f);
    case 3: return Star(c + Vec2{0, s * 0.08f}, s * 1.05f, s * 0.45f, 5, s * 0.06f);
    case 4: {
      // Half the length and half the thickness of the cross's bars: at size 25 each bar is 45 px
      // long and 15 px thick.
      const float a = s * 0.9f, b = s * 0.3f;
      return Union(RoundRect(c.x - a, c.y - b, c.x + a, c.y + b, b * 0.3f),
                   RoundRect(c.x - b, c.y - a, c.x + b, c.y + a, b * 0.3f));
    }
    default: return Heart(c + Vec2{0, s * 0.05f}, s * 2.f);
  }
}

eng::Bitmap ColourBall(int colour, bool symbol) {
  Canvas cv = Ball(HueOf(colour));
  if (symbol) PaintSymbol(cv, colour, kCentre, kSymbolSize);
  return cv.ToBitmap();
}

eng::Bitmap RainbowBall() {
  Canvas cv(kBallSize, kBallSize);
  const Vec2 c = kCentre;
  const float r = kBallRadius;
  // The stops below take the hues as 2, 5, 4, 1, 0, 3, so reordering kBubbleHues would scramble
  // the spectrum. The last stop repeats the first hue, which closes the circle without a seam.
  auto hue = [](int i) { return kBubbleHues[std::size_t(i)].base; };
  // Red, orange, yellow, green, blue, violet around the ball and back to red, twisted into a swirl.
  Paint wheel = Paint::Conic({0, 0}, -90, {{0.f, hue(2)}, {1 / 6.f, hue(5)}, {2 / 6.f, hue(4)}, {3 / 6.f, hue(1)},
                                           {4 / 6.f, hue(0)}, {5 / 6.f, hue(3)}, {1.f, hue(2)}});
  cv.Fill(Circle(c, r), Paint::Custom([wheel, c, r](Vec2 p) {
            Vec2 d = p - c;
            // The turn grows with the distance from the centre: none in the middle, 0.7 radians
            // halfway, 1.4 (about 80 degrees) at the rim. This bends the straight sectors of the
            // wheel into spirals.
            float twist = 1.4f * d.Length() / r, cs = std::cos(twist), sn = std::sin(twist);
            return wheel.At({d.x * cs - d.y * sn, d.x * sn + d.y * cs});
          }));
  cv.Fill(Circle(c, r), Paint::Radial(c + Vec2{-0.25f, -0.3f} * r, r * 1.3f,
                                      {{0, WithAlpha(Color::White(), 0.75f)}, {0.45f, WithAlpha(Color::White(), 0.1f)},
                                       {1, WithAlpha(Color::White(), 0)}}),
          Blend::Atop);
  // Clear up to 0.7 of the radius, then darkening to the edge, which gives the flat colour wheel
  // its roundness.
  cv.Fill(Circle(c, r), Paint::Radial(c, r, {{0.7f, WithAlpha(Color::Black(), 0)}, {1, WithAlpha(Color::Hex(0x2A0E50), 0.5f)}}),
          Blend::Atop);
  PaintGloss(cv, c, r);
  PaintRimLine(cv, c, r, Color::Hex(0x3A1670));
  return cv.ToBitmap();
}

eng::Bitmap StoneBall() {
  Canvas cv(kBallSize, kBallSize);
  const Vec2 c = kCentre;
  const float r = kBallRadius;
  const Hue stone{ui::kSlateLight, ui::kSlate, ui::kSlateDark};
  PaintSphereBody(cv, c, r, stone);
  // Grain: two octaves of noise darken and lighten the rock.
  cv.Fill(Circle(c, r), Paint::Custom([](Vec2 p) {
            // Both alphas reach zero at 0.5, so dark and light patches meet without an edge. For
            // example, 0.3 darkens with alpha 0.18 and 0.7 lightens with alpha 0.1.
            float n = Fbm(p * (1 / 9.f), 17u, 3);
            return n < 0.5f ? WithAlpha(ui::kSlateDark, (0.5f - n) * 0.9f) : WithAlpha(Color::White(), (n - 0.5f) * 0.5f);
          }),
          Blend::Atop);
  // Craters: a shadowed hollow whose far (lower right) wall catches the light.
  Scatter sc(7u);
  const Vec2 craters[] = {{-22, 20}, {22, -16}, {28, 28}, {-14, -30}, {-38, -2}, {4, 38}, {0, 4}};
  for (Vec2 at : craters) {
    Vec2 cc = c + at;
    // The radii come from one seeded sequence in list order, so inserting a crater changes the
    // size of those after it.
    float s = sc.Range(5, 10);
    cv.Fill(Circle(cc, s), WithAlpha(ui::kSlateDark, 0.55f), Blend::Atop);
    // Cutting out a smaller circle shifted up and left leaves a crescent at the lower right. With
    // s = 8 the cut reaches 8.6 px from the centre at the upper left, past the edge, but only 4.4
    // px at the lower right.
    cv.Fill(Subtract(Circle(cc, s), Circle(cc + Vec2{-1.5f, -1.5f}, s - 1.5f)), WithAlpha(ui::kSlateLight, 0.9f),
            Blend::Atop);
    // The same cut turned outwards: a larger disc shifted up and left, less the crater, leaves a
    // dark lip outside its upper left edge.
    cv.Fill(Subtract(Circle(cc + Vec2{-1, -1}, s + 1), Circle(cc, s)), WithAlpha(ui::kSlateDark, 0.4f), Blend::Atop);
  }
  // Two cracks.
  for (const auto& crack : {std::vector<Vec2>{{-46, -18}, {-30, -10}, {-26, 6}, {-12, 12}},
                            std::vector<Vec2>{{40, 6}, {30, 12}, {34, 24}}}) {
    for (std::size_t i = 1; i < crack.size(); ++i) {
      // The light copy lies 0.8 px down and right and is painted first; the dark line then covers
      // most of it and leaves a thin lit edge.
      cv.Fill(Capsule(c + crack[i - 1] + Vec2{0.8f, 0.8f}, c + crack[i] + Vec2{0.8f, 0.8f}, 1.2f),
              WithAlpha(ui::kSlateLight, 0.7f), Blend::Atop);
      cv.Fill(Capsule(c + crack[i - 1], c + crack[i], 1.2f), WithAlpha(Shade(ui::kSlateDark, 0.6f), 0.9f), Blend::Atop);
    }
  }
  PaintGloss(cv, c, r, 0.4f);
  PaintRimLine(cv, c, r, Shade(ui::kSlateDark, 0.6f), 3.f);
  return cv.ToBitmap();
}

namespace {
// Paints the shell on an empty canvas with translucent fills, so a ball beneath shows through: the
// glass goes from alpha 0.08 in the middle to 0.95 at the rim.
Canvas ShellCanvas() {
  Canvas cv(kBallSize, kBallSize);
  const Vec2 c = kCentre;
  const float r = kBallRadius;
  // Frosted glass over the whole bubble, thicker towards the edge.
  cv.Fill(Circle(c, r), Paint::Radial(c, r, {{0, WithAlpha(Color::Hex(0xEAF6FF), 0.08f)},
                                                    {0.7f, WithAlpha(Color::Hex(0xEAF6FF), 0.18f)},
                                                    {0.93f, WithAlpha(Color::White(), 0.8f)},
                                                    {1, WithAlpha(Color::Hex(0xB8D4EC), 0.95f)}}));
  // Facet plates: lighter panes with a dark seam.
  const Vec2 plates[][4] = {
      {{-40, -30}, {-8, -48}, {-2, -16}, {-30, -4}},
      {{10, -46}, {42, -28}, {30, 2}, {4, -14}},
      {{-44, 10}, {-10, 4}, {-16, 40}, {-36, 34}},
      {{8, 8}, {44, 12}, {30, 44}, {0, 42}},
  };
  for (const auto& q : plates) {
    std::vector<Vec2> pts;
    for (Vec2 v : q) pts.push_back(c + v);
    Shape pane = Polygon(pts);
    // Fades from the first corner to the opposite one, so the corner order in plates decides which
    // side of a pane is bright.
    cv.Fill(pane, Paint::Linear(pts[0], pts[2], {{0, WithAlpha(Color::White(), 0.34f)}, {1, WithAlpha(Color::White(), 0.04f)}}),
            Blend::Atop);
  }
  // Cracks: jagged lines from an impact point, each with a light edge beside a dark one.
  const Vec2 hit = c + Vec2{12, -6};
  const Vec2 paths[][4] = {
      {{0, 0}, {-14, -10}, {-22, -30}, {-30, -44}},
      {{0, 0}, {16, -16}, {22, -34}, {34, -44}},
      {{0, 0}, {-18, 8}, {-36, 4}, {-56, 10}},
      {{0, 0}, {10, 18}, {4, 34}, {12, 50}},
      {{0, 0}, {22, 8}, {38, 20}, {46, 30}},
  };
  for (const auto& path : paths) {
    for (int i = 0; i < 3; ++i) {
      Vec2 a = hit + path[i], b = hit + path[i + 1];
      // Cracks thin out away from the impact point: 2.2, 1.7, then 1.2.
      float w = 2.2f - i * 0.5f;
      Shape inside = Circle(c, r - 2);
      // The clip is needed because the paths start at the off-centre hit point: the end {46, 30}
      // lies at {58, 24} from the ball's centre, about 63 px out, beyond the 59 px limit.
      cv.Fill(Intersect(Capsule(a + Vec2{0.8f, 1.2f}, b + Vec2{0.8f, 1.2f}, w), inside), WithAlpha(Color::White(), 0.95f));
      cv.Fill(Intersect(Capsule(a, b, w * 0.7f), inside), WithAlpha(Color::Hex(0x31506E), 0.85f));
    }
  }
  PaintGloss(cv, c, r, 1.f);
  cv.Fill(Outline(Circle(c, r - 1.5f), 3.f), WithAlpha(Color::Hex(0x5C7A96), 0.9f));
  return cv;
}
}  // namespace

eng::Bitmap ShellOverlay() { return ShellCanvas().ToBitmap(); }

eng::Bitmap ShelledBall(int colour, bool symbol) {
  Canvas cv = Ball(HueOf(colour));
  if (symbol) PaintSymbol(cv, colour, kCentre, kSymbolSize);
  // Drawn after the symbol, so the symbol is seen through the glass like the rest of the bubble.
  cv.Draw(ShellCanvas());
  return cv.ToBitmap();
}

eng::Bitmap CubBall(int colour, bool symbol) {
  const Hue& h = HueOf(colour);
  Canvas cv(kBallSize, kBallSize);
  const Vec2 c = kCentre;
  const float r = kBallRadius;
  // Inside of the bubble: a pale version of its colour behind the cub.
  cv.Fill(Circle(c, r), Paint::Radial(c + Vec2{0, -0.2f} * r, r * 1.1f,
                                      {{0, Shade(h.light, 1.4f)}, {0.6f, h.light}, {1, h.base}}));
  PaintCubHead(cv, c + Vec2{0, 0.1f} * r, r * 0.5f);
  // The bubble's skin: tint over the cub and a strong coloured rim so the colour reads at once.
  cv.Fill(Circle(c, r), WithAlpha(h.base, 0.16f), Blend::Atop);
  // Starts at 0.62 of the radius, so the middle, where the cub's face is, keeps only the faint
  // tint above.
  cv.Fill(Circle(c, r), Paint::Radial(c, r, {{0.62f, WithAlpha(h.base, 0)}, {0.82f, WithAlpha(h.base, 0.85f)},
                                             {1, h.dark}}),
          Blend::Atop);
  PaintGloss(cv, c, r);
  PaintRimLine(cv, c, r, Shade(h.dark, 0.7f));
  // Painted last, so neither gloss nor rim dulls it. The offset is 30.5 px right and down, about
  // 43 px from the centre and so within the coloured rim, which starts near 38 px.
  if (symbol) PaintSymbol(cv, colour, c + Vec2{0.5f, 0.5f} * r, kCubSymbolSize);
  return cv.ToBitmap();
}

// Chooses the hue first and the icon second, because the body must be painted between the two; a
// new icon needs a case in both switches.
eng::Bitmap PowerBall(PowerIcon icon) {
  Hue h;
  switch (icon) {
    case PowerIcon::Fire: h = {Color::Hex(0xFFB36B), Color::Hex(0xF4521E), Color::Hex(0x9E1B0C)}; break;
    case PowerIcon::Grow: h = {Color::Hex(0xD9F7A0), Color::Hex(0x5CC93A), Color::Hex(0x1B7A30)}; break;
    case PowerIcon::Water: h = {Color::Hex(0xB8F0FF), Color::Hex(0x2AAEF0), Color::Hex(0x0C5CB0)}; break;
    case PowerIcon::Triple: h = {Color::Hex(0xF3E6FF), Color::Hex(0xB58CE8), Color::Hex(0x5B2E9E)}; break;
  }
  Canvas cv(kBallSize, kBallSize);
  const Vec2 c = kCentre;
  const float r = kBallRadius;
  PaintSphereBody(cv, c, r, h);
  switch (icon) {
    // The flame and the sprout grow upwards from a base point, hence the spot 30 px below the
    // centre.
    case PowerIcon::Fire: PaintFlameIcon(cv, c + Vec2{0, 30}, 66); break;
    case PowerIcon::Grow: PaintSproutIcon(cv, c + Vec2{2, 30}, 70); break;
    case PowerIcon::Water: PaintDropIcon(cv, c + Vec2{0, 4}, 64); break;
    case PowerIcon::Triple: {
      // Indices into kBubbleHues: red, blue and yellow.
      const int colours[] = {2, 0, 4};
      const Vec2 spots[] = {{0, -20}, {-20, 14}, {20, 14}};
      for (int i = 0; i < 3; ++i) {
        Vec2 p = c + spots[i];
        // A disc of 22.5 under a ball of 19 leaves a white edge of 3.5 px, like the halo of the
        // other icons. The lower balls stand 40 px apart, so their discs overlap while the balls
        // themselves do not.
        cv.Fill(Circle(p, 22.5f), WithAlpha(Color::White(), 0.95f));
        PaintSphere(cv, p, 19.f, kBubbleHues[std::size_t(colours[i])]);
      }
      break;
    }
  }
  // After the icon, so that no part of it can cover the band; gloss and rim line then lie over
  // both.
  PaintGoldRing(cv, c, r);
  PaintGloss(cv, c, r, 0.8f);
  PaintRimLine(cv, c, r, Shade(h.dark, 0.6f));
  return cv.ToBitmap();
}

}  // namespace cub::art
