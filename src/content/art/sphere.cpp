/*
 * Builds a ball from layers on the caller's canvas: shaded body, highlights, then a dark edge
 * line. Offsets and blurs are fractions of the radius, so the look scales with it; the edge line's
 * width is in pixels. The highlights and line blend onto the body, so it goes first.
 */
#include "content/art/sphere.h"

namespace cub::art {

using eng::Color;
using eng::Vec2;

void PaintSphereBody(Canvas& cv, Vec2 c, float r, const Hue& h) {
  Shape ball = Circle(c, r);
  // The ball's farthest point is about 1.497r from this shifted centre (r plus an offset of
  // 0.497r), so 1.55r spans it all.
  cv.Fill(ball, Paint::Radial(c + Vec2{-0.32f, -0.38f} * r, 1.55f * r,
                              {{0.f, h.light}, {0.42f, h.base}, {0.86f, h.dark}, {1.f, Shade(h.dark, 0.8f)}}));
  // Rim falloff: the edge turns away from the light.
  cv.Fill(ball, Paint::Radial(c, r, {{0.72f, WithAlpha(h.dark, 0)}, {1.f, WithAlpha(Shade(h.dark, 0.7f), 0.55f)}}),
          Blend::Atop);
  // Light bounced up from below: a soft crescent along the bottom edge.
  Shape crescent = Subtract(Circle(c, r * 0.9f), Circle(c + Vec2{-0.06f, -0.16f} * r, r * 0.92f));
  // Straight down, the first circle ends at 0.9r and the cut-out at 0.76r, leaving 0.14r.
  cv.FillSoft(crescent, WithAlpha(h.light, 0.55f), r * 0.12f, Blend::Atop);
}

void PaintGloss(Canvas& cv, Vec2 c, float r, float strength) {
  Color white = Color::White();
  Shape gloss = Ellipse(c + Vec2{-0.3f, -0.46f} * r, 0.46f * r, 0.27f * r, -28.f);
  cv.FillSoft(gloss,
              Paint::Linear(c + Vec2{-0.2f, -0.75f} * r, c + Vec2{-0.38f, -0.2f} * r,
                            {{0.f, WithAlpha(white, 0.9f * strength)}, {1.f, WithAlpha(white, 0.05f * strength)}}),
              r * 0.06f, Blend::Atop);
  cv.FillSoft(Circle(c + Vec2{-0.62f, -0.06f} * r, 0.085f * r), WithAlpha(white, 0.85f * strength), r * 0.05f,
              Blend::Atop);
  cv.FillSoft(Circle(c + Vec2{0.36f, 0.52f} * r, 0.05f * r), WithAlpha(white, 0.45f * strength), r * 0.04f,
              Blend::Atop);
}

void PaintRimLine(Canvas& cv, Vec2 c, float r, Color ink, float width) {
  // Pulled in by half the width, the band stays inside the ball: r 50 and width 2.5 give 47.5 to
  // 50.
  cv.Fill(Outline(Circle(c, r - width / 2), width), ink, Blend::Atop, 0.85f);
}

void PaintSphere(Canvas& cv, Vec2 c, float r, const Hue& h) {
  PaintSphereBody(cv, c, r, h);
  PaintGloss(cv, c, r);
  PaintRimLine(cv, c, r, Shade(h.dark, 0.7f));
}

}  // namespace cub::art
