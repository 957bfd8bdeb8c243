/*
 * Paints the interface pictures in code, each on a new canvas of fixed size that is returned as a
 * bitmap. Layers go on back to front, so a grown ink shape painted early survives only as an
 * outline around what covers it. Both kinds of button share one bevel painter. Coordinates are
 * tied to the 9-slice cuts and to the bar's track, so moving an edge can affect the code that
 * stretches or overlays the picture.
 */
#include "content/art/ui_art.h"

#include <cmath>

#include "content/art/canvas.h"
#include "content/art/palette.h"

namespace cub::art {

using eng::Color;
using eng::Vec2;

namespace {

Paint Vertical(float y0, float y1, std::initializer_list<Stop> stops) { return Paint::Linear({0, y0}, {0, y1}, stops); }

// Blue leaves the switch for the final return, so a value outside the enum gets blue too.
Hue ButtonHue(ButtonColour colour) {
  switch (colour) {
    case ButtonColour::Green: return {Color::Hex(0xA8F06A), Color::Hex(0x45C234), Color::Hex(0x1E7A22)};
    case ButtonColour::Orange: return {Color::Hex(0xFFD46A), Color::Hex(0xFF9424), Color::Hex(0xC24A06)};
    case ButtonColour::Blue: break;
  }
  return {Color::Hex(0x8FDCFF), Color::Hex(0x2F95F2), Color::Hex(0x1446A8)};
}

// A bevelled face: outline, darker lip below, lit face, glossy upper band.
void PaintBevel(Canvas& cv, const Hue& h, float x0, float y0, float x1, float y1, float radius) {
  // The face stops 8 px above the bottom and the lower shape starts 8 px below the top. For Button
  // (y 4 to 76) the face is 4 to 68 and the lip shows from 68 to 76.
  const float lip = 8;
  Shape lower = RoundRect(x0, y0 + lip, x1, y1, radius);
  Shape face = RoundRect(x0, y0, x1, y1 - lip, radius);
  cv.Shadow(lower, {0, 3}, 6, WithAlpha(Color::Black(), 0.35f));
  // Growing the union gives one ink line around face and lip together; it must precede both fills
  // or it would cover them.
  cv.Fill(Grow(Union(face, lower), 3.5f), ui::kInk);
  cv.Fill(lower, Shade(h.dark, 0.85f));
  cv.Fill(face, Vertical(y0, y1 - lip, {{0, h.light}, {0.5f, h.base}, {1, Shade(h.base, 0.9f)}}));
  float inset = 5;
  // The gloss ends just above the middle of the face: for Button, 4 + 64 * 0.48 = 34.7.
  Shape gloss = RoundRect(x0 + inset, y0 + inset * 0.8f, x1 - inset, y0 + (y1 - lip - y0) * 0.48f, radius - inset);
  cv.Fill(gloss, Vertical(y0, y0 + (y1 - y0) * 0.5f, {{0, WithAlpha(Color::White(), 0.55f)}, {1, WithAlpha(Color::White(), 0.12f)}}),
          Blend::Atop);
  cv.Fill(Outline(face, 2), WithAlpha(Shade(h.dark, 0.8f), 0.5f), Blend::Atop);
  cv.FillSoft(Circle({x0 + radius * 0.7f, y0 + radius * 0.55f}, 3.5f), WithAlpha(Color::White(), 0.9f), 2, Blend::Atop);
}

}  // namespace

eng::Bitmap Panel() {
  Canvas cv(128, 128);
  Shape outer = RoundRect(4, 3, 124, 122, 30);
  // Corner curves must end within kPanelSlice (40) or stretching distorts them: the outer one ends
  // at x 4 + 30 = 34, this one at 18 + 18 = 36.
  Shape inner = RoundRect(18, 17, 110, 108, 18);
  cv.Shadow(outer, {0, 3}, 6, WithAlpha(Color::Black(), 0.35f));
  cv.Fill(Grow(outer, 3), ui::kInk);
  // The wood is one flat colour from about y 21 to 104, so the stretched middle (40 to 88) shows
  // no gradient.
  cv.Fill(outer, Vertical(3, 122, {{0, ui::kWoodLight}, {0.15f, ui::kWood}, {0.85f, ui::kWood}, {1, ui::kWoodDark}}));
  cv.Fill(Outline(RoundRect(7, 6, 121, 119, 27), 2.5f), WithAlpha(Color::White(), 0.4f), Blend::Atop);
  cv.Fill(Grow(inner, 2.5f), WithAlpha(ui::kWoodDark, 0.9f));
  cv.Fill(inner, ui::kCream);
  // Inner shadow along the top of the cream, so it sits inside the frame.
  cv.Fill(inner, Vertical(17, 32, {{0, WithAlpha(ui::kCreamShade, 1)}, {1, WithAlpha(ui::kCreamShade, 0)}}), Blend::Atop);
  return cv.ToBitmap();
}

eng::Bitmap Ribbon() {
  Canvas cv(384, 96);
  const Color red = Color::Hex(0xEE3A48), redLight = Color::Hex(0xFF7D72), redDark = Color::Hex(0xA3172C),
              fold = Color::Hex(0x7A0E22);
  // Tails behind the band, notched at their ends, with a dark fold where they tuck under.
  for (float sx : {-1.f, 1.f}) {
    // Mirrors x about the centre, 192: X(186) is 378 on the right and 6 on the left. The winding
    // flips too, which Polygon accepts.
    auto X = [sx](float x) { return 192 + sx * x; };
    // The tail begins at 140 from the centre, 12 px inside the band's end at 152, so the band
    // painted later hides the joint. The point at 170 cuts the notch.
    Shape tail = Polygon({{X(140), 34}, {X(186), 34}, {X(170), 56}, {X(186), 78}, {X(140), 78}});
    cv.Fill(Grow(tail, 3.5f), ui::kInk);
    cv.Fill(tail, Vertical(34, 78, {{0, red}, {1, redDark}}));
    Shape tuck = Polygon({{X(140), 66}, {X(160), 78}, {X(140), 78}});
    cv.Fill(tuck, fold);
  }
  Shape band = RoundRect(40, 14, 344, 66, 10);
  cv.Shadow(band, {0, 4}, 6, WithAlpha(Color::Black(), 0.3f));
  cv.Fill(Grow(band, 3.5f), ui::kInk);
  cv.Fill(band, Vertical(14, 66, {{0, redLight}, {0.35f, red}, {1, redDark}}));
  cv.Fill(RoundRect(48, 18, 336, 30, 6), Vertical(18, 30, {{0, WithAlpha(Color::White(), 0.5f)}, {1, WithAlpha(Color::White(), 0.05f)}}),
          Blend::Atop);
  // Stitches along both edges.
  for (float x = 54; x < 332; x += 14) {
    // Twenty stitches a row, starting at x 54 to 320; each is 6 px long plus its round caps.
    cv.Fill(Capsule({x, 21}, {x + 6, 21}, 1.1f), WithAlpha(Color::Hex(0xFFD8C8), 0.7f), Blend::Atop);
    cv.Fill(Capsule({x, 59}, {x + 6, 59}, 1.1f), WithAlpha(Color::Hex(0xFFB0A0), 0.55f), Blend::Atop);
  }
  return cv.ToBitmap();
}

eng::Bitmap Button(ButtonColour colour) {
  Canvas cv(192, 80);
  // The corners end at x 6 + 28 = 34, inside the 36 px kButtonSlice, so widening the button leaves
  // them round.
  PaintBevel(cv, ButtonHue(colour), 6, 4, 186, 76, 28);
  return cv.ToBitmap();
}

eng::Bitmap RoundButton() {
  Canvas cv(96, 96);
  PaintBevel(cv, ButtonHue(ButtonColour::Blue), 8, 6, 88, 92, 40);
  return cv.ToBitmap();
}

eng::Bitmap BarFrame() {
  Canvas cv(384, 48);
  Shape outer = RoundRect(3, 3, 381, 45, 21);
  // This track is 364 by 28 with radius 14, the same as BarFill's canvas and shape; change them
  // together.
  Shape track = RoundRect(10, 10, 374, 38, 14);
  cv.Fill(Grow(outer, 2), ui::kInk);
  cv.Fill(outer, Vertical(3, 45, {{0, ui::kWoodLight}, {0.5f, ui::kWood}, {1, ui::kWoodDark}}));
  cv.Fill(Grow(track, 1.5f), Shade(ui::kWoodDark, 0.6f));
  cv.Fill(track, Vertical(10, 38, {{0, Color::Hex(0x3A1E10)}, {1, Color::Hex(0x6A3A1E)}}));
  cv.Fill(Outline(RoundRect(5, 5, 379, 43, 19), 1.5f), WithAlpha(Color::White(), 0.35f), Blend::Atop);
  return cv.ToBitmap();
}

// The gauge covers only the frame's track (its rectangle is the track's), so that a fill of f
// ends at f of the track.
eng::Bitmap BarFill() {
  Canvas cv(364, 28);
  Shape track = RoundRect(0, 0, 364, 28, 14);
  cv.Fill(track, Vertical(0, 28, {{0, Color::Hex(0xFFF07A)}, {0.45f, ui::kGold}, {1, Color::Hex(0xF08A0A)}}));
  // Diagonal candy stripes and a glossy top line.
  cv.Fill(track, Paint::Custom([](Vec2 p) {
            // Equal x + y gives equal s, hence diagonal stripes, 10 px white in every 24 along x.
            // The 400 keeps fmod's argument positive; at y 0, x 8 gives 408, s 0, and white runs
            // until x 18.
            float s = std::fmod(p.x + p.y + 400.f, 24.f);
            return WithAlpha(Color::White(), s < 10 ? 0.22f : 0.f);
          }),
          Blend::Atop);
  cv.Fill(RoundRect(6, 3, 358, 10, 4), WithAlpha(Color::White(), 0.55f), Blend::Atop);
  return cv.ToBitmap();
}

eng::Bitmap IconPicture(Icon icon) {
  Canvas cv(64, 64);
  const Vec2 c{32, 32};
  // Shape has no default constructor, so this dot only holds the place until a case assigns the
  // real glyph.
  Shape glyph = Circle(c, 1);
  switch (icon) {
    case Icon::Close:
      glyph = Union(Capsule({18, 18}, {46, 46}, 6.5f), Capsule({46, 18}, {18, 46}, 6.5f));
      break;
    case Icon::Pause:
      glyph = Union(RoundRect(17, 14, 28, 50, 4), RoundRect(36, 14, 47, 50, 4));
      break;
    case Icon::Plus:
      glyph = Union(Capsule({32, 14}, {32, 50}, 6.5f), Capsule({14, 32}, {50, 32}, 6.5f));
      break;
    case Icon::Swap: {
      // Two curved arrows chasing each other round the centre.
      Shape upper = Curve({14, 30}, {18, 12}, {40, 14}, 4.5f);
      // The lower arrow is the upper one turned half round (32, 32): each point (x, y) becomes (64
      // - x, 64 - y), so edit both together.
      Shape lower = Curve({50, 34}, {46, 52}, {24, 50}, 4.5f);
      Shape headA = Polygon({{36, 4}, {52, 16}, {36, 26}});
      Shape headB = Polygon({{28, 38}, {12, 48}, {28, 60}});
      glyph = Union(Union(upper, lower), Union(headA, headB));
      break;
    }
  }
  cv.Shadow(glyph, {0, 3}, 3, WithAlpha(Color::Black(), 0.35f));
  // The strokes are already joined, so the ink follows their common outline and never crosses the
  // glyph.
  cv.Fill(Grow(glyph, 3.5f), ui::kInk);
  cv.Fill(glyph, Vertical(8, 56, {{0, Color::White()}, {1, Color::Hex(0xDCE6F0)}}));
  return cv.ToBitmap();
}

}  // namespace cub::art
